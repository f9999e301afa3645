// The option reader over any command line: the input's NUL-separated parts
// are the words after the program's name.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "driver/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words(1, "27brt40t");
  words.emplace_back();
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      words.emplace_back();
    else
      words.back() += static_cast<char>(data[i]);
  }
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);
  ReadOptions(static_cast<int>(words.size()), argv.data());
  ReadPortOptions();
  uint16_t port = 0;
  AcceptPortNumber(words.back().c_str(), &port);
  return 0;
}
