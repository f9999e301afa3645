// Loading dosmixer.cfg: one lookup per key, each on its own, in the rows'
// load order, with a default for every key the file lacks.
#include "settings/config_loader.h"

#include "base/clib.h"
#include "base/text_helpers.h"
#include "settings/profile_lookup.h"
#include "settings/setting_table.h"

namespace {

constexpr const char kConfigName[] = "dosmixer.cfg";
constexpr uint16_t kConfigNameLength = sizeof kConfigName - 1;
// On DOS the path is cut where the program's own file name starts.
constexpr const char kProgramName[] = "27BRT40T.EXE";

// Looks one row's key up. A failed lookup stores the row's fallback, or
// keeps the old value; a number above the row's check becomes 0.
void LoadOne(const SettingRow& row, MixerSettings* target) {
  char section[kUpperNameCapacity];
  char key[kUpperNameCapacity];
  CopyText(section, kSectionNames[row.section], kUpperNameCapacity);
  FoldToUpperCase(section);
  CopyText(key, row.key, kUpperNameCapacity);
  FoldToUpperCase(key);
  if (row.radix == kReadText) {
    GetProfileValue(configPath, section, key, kProfileText, kNames[row.field],
                    kNameCapacity);
    return;
  }
  uint32_t number = 0;
  if (GetProfileValue(configPath, section, key,
                      row.radix == kReadHex ? kProfileHex : kProfileDecimal,
                      &number, sizeof number) != 0) {
    if (row.fallback == kKeep) return;
    number = row.fallback;
  }
  uint16_t word = static_cast<uint16_t>(number);
  if (row.check != kCheckNone && word > row.check) word = 0;
  StoreSettingNumber(row, target, word);
}

// Where dosmixer.cfg goes in configPath, which holds the program's path.
uint16_t ConfigNameStart() {
  if (!kPathKeepsCase) {
    FoldToUpperCase(configPath);
    const char* program = FindText(configPath, kProgramName);
    if (program != nullptr) return static_cast<uint16_t>(program - configPath);
  }
  return DirectoryLength(configPath, false);
}

}  // namespace

uint16_t DirectoryLength(const char* path, bool driveEnds) {
  uint16_t length = 0;
  for (uint16_t i = 0; path[i] != '\0'; ++i) {
    char c = path[i];
    if (c == '/' || c == '\\' || (driveEnds && c == ':')) length = i + 1;
  }
  return length;
}

void LocateConfigFile(const char* programPath) {
  if (TextLength(programPath) < kConfigPathCapacity) {
    CopyText(configPath, programPath, kConfigPathCapacity);
    uint16_t start = ConfigNameStart();
    if (start + kConfigNameLength < kConfigPathCapacity) {
      CopyText(configPath + start, kConfigName,
               static_cast<uint16_t>(kConfigPathCapacity - start));
      return;
    }
  }
  // An empty name opens nothing: the loader gives the defaults and the
  // writer refuses to save.
  configPath[0] = '\0';
  PrintText(
      "\r\nError, The program's path is too long for the configuration "
      "file, using the defaults!\n\r");
}

uint16_t ConfigFileReadable() {
  TextFile* file =
      configPath[0] != '\0' ? OpenTextFile(configPath, "rt") : nullptr;
  if (file == nullptr) return 0;
  CloseTextFile(file);
  return 1;
}

uint16_t LoadSettings(MixerSettings* target) {
  for (uint16_t order = 0; order < kSettingCount; ++order) {
    for (uint16_t i = 0; i < kSettingCount; ++i) {
      if (kSettingRows[i].loadOrder == order) LoadOne(kSettingRows[i], target);
    }
  }
  if (target->SSAddr == 0) {
    uint32_t port;
    if (GetProfileValue(kSystemIniName, "QBRVESTA.DRV", "IOADDRESS",
                        kProfileDecimal, &port, sizeof port) == 0) {
      target->SSAddr = static_cast<uint16_t>(port);
    }
  }
  return 0;
}
