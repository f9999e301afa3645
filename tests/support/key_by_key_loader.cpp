#include "tests/support/key_by_key_loader.h"

#include <string.h>

#include "base/clib.h"
#include "base/text_helpers.h"
#include "settings/config_loader.h"
#include "settings/profile_lookup.h"
#include "settings/setting_table.h"

namespace {

// The keys in the order in which the loader looked them up, the order of
// the DOS program, which read the file anew for each.
const char* const kLoadOrderKeys[] = {
    "AnalogVolumeFunc", "SSAddr",         "SBAddr",         "MasterVolume",
    "MasterBalance",    "MasterMute",     "WaveVolume",     "WaveBalance",
    "WaveMute",         "Opl3Volume",     "Opl3Balance",    "Opl3Mute",
    "Aux1Volume",       "Aux1Balance",    "Aux1Mute",       "Mpu401Volume",
    "Mpu401Balance",    "Mpu401Mute",     "VidFunc",        "VidVolume",
    "VidBalance",       "VidMute",        "VidName",        "LineinVolume",
    "LineinBalance",    "LineinMute",     "MicinVolume",    "MicinBalance",
    "MicinMute",        "DDDVolume",      "xctl0Func",      "xctl0Status",
    "xctl1Func",        "xctl1Status",    "I2S0NAME",       "I2S1NAME",
    "I2S0Mode",         "I2S0SampleRate", "I2S0Volume",     "I2S0Balance",
    "I2S0Mute",         "I2S1Mode",       "I2S1SampleRate", "I2S1Volume",
    "I2S1Balance",      "I2S1Mute",       "xcToneCircuit",  "Bass",
    "Treble",
};

// The row of key; every key of the order has one.
const SettingRow& RowOfKey(const char* key) {
  uint16_t row = 0;
  while (row + 1 < kSettingCount && strcmp(kSettingRows[row].key, key) != 0) {
    ++row;
  }
  return kSettingRows[row];
}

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

uint16_t LoadSettingsKeyByKey(MixerSettings* target) {
  for (const char* key : kLoadOrderKeys) LoadOne(RowOfKey(key), target);
  LoadSystemIniPort(target);
  return 0;
}
