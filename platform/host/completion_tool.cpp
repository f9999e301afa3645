// Writes the bash completion from its template and the program's tables:
// the settings' keys from the settings table, the host options from their
// own table. A new setting or host option reaches the completion without a
// change here.
//   completion_tool TEMPLATE OUTPUT
#include <stdio.h>
#include <string.h>

#include <string>

#include "platform/host/host_options.h"
#include "settings/setting_table.h"

namespace {

// The DOS-style options as a user types them; a port follows /SB: and /WSS:.
const char* const kDosWords[] = {
    "/AUTO", "/DEBUG", "/SB:", "/WSS:", "/HELP", "/?"};

// Each word in single quotes, so that "/?" is never taken as a pattern.
void AppendQuoted(std::string* list, const char* word) {
  if (!list->empty()) *list += ' ';
  *list += '\'';
  *list += word;
  *list += '\'';
}

std::string SettingKeys() {
  std::string list;
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    AppendQuoted(&list, kSettingRows[i].key);
  }
  return list;
}

std::string HostWords() {
  char words[kHostErrorCapacity];
  ListHostWords(words, sizeof words);
  std::string list;
  for (char* word = strtok(words, " "); word != nullptr;
       word = strtok(nullptr, " ")) {
    AppendQuoted(&list, word);
  }
  return list;
}

std::string DosWords() {
  std::string list;
  for (const char* word : kDosWords) AppendQuoted(&list, word);
  return list;
}

void Replace(std::string* text, const char* mark, const std::string& words) {
  size_t place = text->find(mark);
  if (place != std::string::npos) text->replace(place, strlen(mark), words);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fputs("usage: completion_tool TEMPLATE OUTPUT\n", stderr);
    return 2;
  }
  FILE* in = fopen(argv[1], "rb");
  if (in == nullptr) {
    perror(argv[1]);
    return 1;
  }
  std::string text;
  char block[4096];
  for (size_t got; (got = fread(block, 1, sizeof block, in)) > 0;) {
    text.append(block, got);
  }
  fclose(in);
  Replace(&text, "@SETTING_KEYS@", SettingKeys());
  Replace(&text, "@HOST_WORDS@", HostWords());
  Replace(&text, "@DOS_WORDS@", DosWords());
  FILE* out = fopen(argv[2], "wb");
  if (out == nullptr ||
      fwrite(text.data(), 1, text.size(), out) != text.size() ||
      fclose(out) != 0) {
    perror(argv[2]);
    return 1;
  }
  return 0;
}
