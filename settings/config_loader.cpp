// Loading dosmixer.cfg: one lookup per key, each on its own, in the load
// order of the settings table, with a default for every key the file lacks.
#include "settings/config_loader.h"

#include "base/clib.h"
#include "base/text_helpers.h"
#include "settings/profile_lookup.h"
#include "settings/setting_table.h"

namespace {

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

}  // namespace

uint16_t ConfigFileReadable() {
  TextFile* file =
      configPath[0] != '\0' ? OpenTextFile(configPath, "rt") : nullptr;
  if (file == nullptr) return 0;
  CloseTextFile(file);
  return 1;
}

uint16_t LoadSettings(MixerSettings* target) {
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    LoadOne(kSettingRows[kSettingLoadOrder[i]], target);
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
