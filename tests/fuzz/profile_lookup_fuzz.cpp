// GetProfileValue over any file, section and key. The input is the section
// name, a line feed, the key, a line feed, one byte for the value's type and
// destination size, and then the file's bytes.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "settings/profile_lookup.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

std::string TakeLine(const uint8_t** data, size_t* size) {
  const void* end = memchr(*data, '\n', *size);
  size_t length = end ? static_cast<const uint8_t*>(end) - *data : *size;
  std::string line(reinterpret_cast<const char*>(*data), length);
  size_t taken = end ? length + 1 : length;
  *data += taken;
  *size -= taken;
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string section = TakeLine(&data, &size);
  std::string key = TakeLine(&data, &size);
  if (size == 0) return 0;
  const uint8_t choice = *data++;
  --size;
  std::string path = WriteFuzzFile("profile.ini", data, size);
  const uint16_t type = choice % 4;  // 3 is no type: refused
  // Text of any size; numbers in 2 or 4 bytes, or a size that is refused.
  const uint16_t capacity = type == kProfileText ? (choice >> 2) % 64
                            : (choice & 4)       ? 4
                                                 : 2 + ((choice >> 3) & 1) * 5;
  std::vector<uint8_t> destination(capacity);
  GetProfileValue(path.c_str(), section.c_str(), key.c_str(), type,
                  destination.data(), capacity);
  return 0;
}
