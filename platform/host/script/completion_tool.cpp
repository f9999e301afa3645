// Writes a bash completion from its template and the programs' tables:
// for 27brt40t the settings' keys from the settings table, the values each
// takes from the script's own rule and the host options from their own
// table; for 27brt40t-cardsim its commands, register blocks and modes from its
// command tables. A template holds the marks of its own program. A new
// setting, option or command reaches the completion without a change here.
//   completion_tool TEMPLATE OUTPUT
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "hw/codec_regs.h"
#include "platform/host/files/growing_text.h"
#include "platform/host/script/host_options.h"
#include "platform/host/script/setting_words.h"
#include "settings/setting_table.h"
#include "sim/cardsim_commands.h"

namespace {

// The DOS-style options as a user types them; a port follows /SB: and /WSS:.
const char* const kDosWords[] = {
    "/AUTO", "/DEBUG", "/SB:", "/WSS:", "/HELP", "/?"};

// Each word in single quotes, so that "/?" is never taken as a pattern.
void AppendQuoted(GrowingText* list, const char* word) {
  if (list->length > 0) AppendString(list, " ");
  AppendString(list, "'");
  AppendString(list, word);
  AppendString(list, "'");
}

void PutSettingKeys(GrowingText* list) {
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    AppendQuoted(list, kSettingRows[i].key);
  }
}

// "[masterbalance]=16" for each number row: the key in lower case, as the
// completion looks it up, and the highest value that --set takes.
void PutSettingTops(GrowingText* list) {
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    const SettingRow& row = kSettingRows[i];
    if (row.width == kWidthName) continue;
    char entry[kUpperNameCapacity + 16];
    size_t used = 0;
    entry[used++] = '[';
    for (const char* c = row.key; *c != '\0'; ++c) {
      entry[used++] =
          static_cast<char>(tolower(static_cast<unsigned char>(*c)));
    }
    snprintf(entry + used, sizeof entry - used, "]=%u",
             static_cast<unsigned>(AcceptedValuesOf(row).maximum));
    if (list->length > 0) AppendString(list, " ");
    AppendString(list, entry);
  }
}

void PutHostWords(GrowingText* list) {
  char words[kHostErrorCapacity];
  ListHostWords(words, sizeof words);
  for (char* word = strtok(words, " "); word != nullptr;
       word = strtok(nullptr, " ")) {
    AppendQuoted(list, word);
  }
}

void PutDosWords(GrowingText* list) {
  for (const char* word : kDosWords) AppendQuoted(list, word);
}

// 27brt40t-cardsim's words, from its own tables.
void PutCardsimCommands(GrowingText* list) {
  for (size_t i = 0; i < kCardsimCommandCount; ++i) {
    AppendQuoted(list, kCardsimCommands[i].name);
  }
}

void PutCardsimBlocks(GrowingText* list) {
  for (size_t i = 0; const char* name = CardsimBlockName(i); ++i) {
    AppendQuoted(list, name);
  }
}

void PutCardsimModes(GrowingText* list) {
  for (size_t i = 0; const char* name = CardsimModeName(i); ++i) {
    AppendQuoted(list, name);
  }
}

// An associative array's items: ['mode']='word word'.
void PutCardsimModeWords(GrowingText* list) {
  for (size_t i = 0; const char* name = CardsimModeName(i); ++i) {
    char words[256];
    ListCardsimModeWords(name, words, sizeof words);
    if (words[0] == '\0') continue;
    if (list->length > 0) AppendString(list, " ");
    AppendString(list, "['");
    AppendString(list, name);
    AppendString(list, "']='");
    AppendString(list, words);
    AppendString(list, "'");
  }
}

void PutKnobLevels(GrowingText* list) {
  for (unsigned level = 0; level <= kHwVolumeQuietest; ++level) {
    char word[8];
    snprintf(word, sizeof word, "%u", level);
    AppendQuoted(list, word);
  }
}

// The template with each mark in it replaced by its words, once.
struct Mark {
  const char* name;
  void (*put)(GrowingText* list);
};
const Mark kMarks[] = {{"@SETTING_KEYS@", PutSettingKeys},
                       {"@SETTING_TOPS@", PutSettingTops},
                       {"@HOST_WORDS@", PutHostWords},
                       {"@DOS_WORDS@", PutDosWords},
                       {"@CARDSIM_COMMANDS@", PutCardsimCommands},
                       {"@CARDSIM_BLOCKS@", PutCardsimBlocks},
                       {"@CARDSIM_MODES@", PutCardsimModes},
                       {"@CARDSIM_MODE_WORDS@", PutCardsimModeWords},
                       {"@CARDSIM_KNOB_LEVELS@", PutKnobLevels}};

bool Replace(GrowingText* text, const Mark& mark) {
  const char* place = strstr(TextOf(*text), mark.name);
  if (place == nullptr) return true;
  GrowingText made;
  AppendBytes(&made, text->data, static_cast<size_t>(place - text->data));
  mark.put(&made);
  bool done = AppendString(&made, place + strlen(mark.name));
  FreeText(text);
  *text = made;
  return done;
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
  GrowingText text;
  char block[4096];
  for (size_t got; (got = fread(block, 1, sizeof block, in)) > 0;) {
    AppendBytes(&text, block, got);
  }
  fclose(in);
  bool made = true;
  for (const Mark& mark : kMarks) made = Replace(&text, mark) && made;
  FILE* out = fopen(argv[2], "wb");
  bool written = made && out != nullptr &&
                 fwrite(TextOf(text), 1, text.length, out) == text.length;
  if (out != nullptr && fclose(out) != 0) written = false;
  FreeText(&text);
  if (!written) {
    perror(argv[2]);
    return 1;
  }
  return 0;
}
