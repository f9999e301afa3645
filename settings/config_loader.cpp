// Loading dosmixer.cfg in one pass: the file is read once, line by line,
// and every key of the settings table takes the value that a lookup of
// that key alone would give it (the first line with the key in the first
// section whose header holds the section's name), with a default for every
// key the file lacks. Only a line and a mark per key are held, so a file
// of any length loads in the DOS program's memory.
#include "settings/config_loader.h"

#include "base/clib.h"
#include "base/text_helpers.h"
#include "settings/profile_lookup.h"
#include "settings/setting_table.h"

namespace {

// Where the pass stands in each section: before its first header, inside
// it, or behind the header that ended it (a section is read only once).
enum SectionState : uint8_t { kSectionAhead, kSectionOpen, kSectionDone };

SectionState sectionStates[kSectionCount];
char upperSections[kSectionCount][kUpperNameCapacity];
// 1 once the first line with the row's key in its section has decided.
uint8_t rowDecided[kSettingCount];

// The rows by the low five bits of their key's first letter in upper case
// (each letter its own), in table order: a line is tried only against the
// rows that its first character may begin, not against every row.
constexpr uint8_t kInitialSlots = 32;
constexpr uint8_t kNoRow = 0xFF;
static_assert(kSettingCount < kNoRow, "a row number fits in a byte");
uint8_t firstRowByInitial[kInitialSlots];
uint8_t nextRowByInitial[kSettingCount];

uint8_t InitialSlot(char c) {
  return static_cast<uint8_t>(c) % kInitialSlots;
}

void ListRowsByInitial() {
  for (uint8_t slot = 0; slot < kInitialSlots; ++slot) {
    firstRowByInitial[slot] = kNoRow;
  }
  for (uint16_t i = kSettingCount; i-- > 0;) {
    uint8_t slot = InitialSlot(UpperCaseLetter(kSettingRows[i].key[0]));
    nextRowByInitial[i] = firstRowByInitial[slot];
    firstRowByInitial[slot] = static_cast<uint8_t>(i);
  }
}

// Stores a row's number with its check: a number above it becomes 0.
void StoreChecked(const SettingRow& row, uint32_t number,
                  MixerSettings* target) {
  uint16_t word = static_cast<uint16_t>(number);
  if (row.check != kCheckNone && word > row.check) word = 0;
  StoreSettingNumber(row, target, word);
}

// Stores a row's value from the file. A name too long for its buffer
// leaves the buffer as it was.
void StoreFound(const SettingRow& row, const char* value,
                MixerSettings* target) {
  if (row.radix == kReadText) {
    StoreProfileValue(value, kProfileText, kNames[row.field], kNameCapacity);
    return;
  }
  uint32_t number = 0;
  StoreProfileValue(value,
                    row.radix == kReadHex ? kProfileHex : kProfileDecimal,
                    &number, sizeof number);
  StoreChecked(row, number, target);
}

// A header line ends every open section and opens every section ahead
// whose name it holds.
void TakeHeader(const char* line) {
  for (uint8_t s = 0; s < kSectionCount; ++s) {
    if (sectionStates[s] == kSectionOpen) {
      sectionStates[s] = kSectionDone;
    } else if (sectionStates[s] == kSectionAhead &&
               StartsProfileSection(line, upperSections[s])) {
      sectionStates[s] = kSectionOpen;
    }
  }
}

// Any other line, cleaned, may hold the key of an undecided row of an
// open section.
void TakeKeyLine(char* line, MixerSettings* target) {
  CleanProfileLine(line);
  for (uint8_t i = firstRowByInitial[InitialSlot(line[0])]; i != kNoRow;
       i = nextRowByInitial[i]) {
    const SettingRow& row = kSettingRows[i];
    if (rowDecided[i] || sectionStates[row.section] != kSectionOpen) continue;
    if (line[0] != UpperCaseLetter(row.key[0])) continue;  // the quick test
    const char* value = ProfileKeyValue(line, row.key);
    if (value == nullptr) continue;
    rowDecided[i] = 1;
    StoreFound(row, value, target);
  }
}

void ReadConfigFile(MixerSettings* target) {
  for (uint8_t s = 0; s < kSectionCount; ++s) {
    sectionStates[s] = kSectionAhead;
    CopyText(upperSections[s], kSectionNames[s], kUpperNameCapacity);
    FoldToUpperCase(upperSections[s]);
  }
  for (uint16_t i = 0; i < kSettingCount; ++i) rowDecided[i] = 0;
  ListRowsByInitial();
  TextFile* file = OpenTextFile(configPath, "rt");
  if (file == nullptr) return;
  while (char* line = ReadProfileLine(file)) {
    if (EndsProfileSection(line)) {
      TakeHeader(line);
    } else {
      TakeKeyLine(line, target);
    }
  }
  CloseTextFile(file);
}

}  // namespace

uint16_t ConfigFileReadable() {
  TextFile* file =
      configPath[0] != '\0' ? OpenTextFile(configPath, "rt") : nullptr;
  if (file == nullptr) return 0;
  CloseTextFile(file);
  return 1;
}

uint16_t LoadSettings(MixerSettings* target) {
  ReadConfigFile(target);
  // What the file did not give takes the row's fallback, or keeps its value.
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    const SettingRow& row = kSettingRows[i];
    if (!rowDecided[i] && row.fallback != kKeep) {
      StoreChecked(row, row.fallback, target);
    }
  }
  LoadSystemIniPort(target);
  return 0;
}

void LoadSystemIniPort(MixerSettings* target) {
  if (target->SSAddr != 0) return;
  uint32_t port;
  if (GetProfileValue(kSystemIniName, "QBRVESTA.DRV", "IOADDRESS",
                      kProfileDecimal, &port, sizeof port) == 0) {
    target->SSAddr = static_cast<uint16_t>(port);
  }
}
