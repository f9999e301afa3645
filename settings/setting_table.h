// dosmixer.cfg described once: one row per setting, in the file's order.
// The loader, the writer, the exit question's comparison and the tests all
// read these rows, so that a new key is one new row.
#ifndef SETTINGS_SETTING_TABLE_H_
#define SETTINGS_SETTING_TABLE_H_

#include <stdint.h>

#include "settings/mixer_settings.h"

enum SettingSection : uint8_t {
  kSectionAddr,
  kSectionSoundBlaster,
  kSectionI2S,
  kSectionTone,
  kSectionCount,
};

// Where the value lives.
enum SettingWidth : uint8_t {
  kWidthWord,  // a 16-bit field of the record
  kWidthByte,  // an 8-bit field of the record (a mute, non-zero = muted)
  kWidthName,  // text, into kNames[field]
  kWidthPort,  // SBAddr
};

// The highest value the loader takes; a higher one becomes 0.
enum SettingCheck : uint8_t {
  kCheckFlag = 1,
  kCheckMode = 3,
  kCheckNone = 0xFF,
};

enum SettingRadix : uint8_t { kReadDecimal, kReadHex, kReadText };

// How the writer prints the value. Signed words print as the 16-bit signed
// number on both targets; ports and rates print unsigned.
enum SettingFormat : uint8_t {
  kWriteSigned,
  kWriteUnsigned,
  kWriteHex,
  kWriteText,
};

// What the writer puts after the row's line.
enum SettingTrailer : uint8_t {
  kTrailNone,
  kTrailBlank,
  kTrailI2SNote,
  kTrailToneNote,
};

// A missing key leaves the old value in place.
constexpr uint8_t kKeep = 0xFF;

// Whether a change to the setting makes the exit question ask.
enum SettingCompare : uint8_t { kNotCompared, kCompared };

// The name buffers of kNames, by a kWidthName row's field.
enum SettingName : uint8_t { kVidNameBuffer, kI2S0NameBuffer, kI2S1NameBuffer };

struct SettingRow {
  const char* key;  // as the writer spells it; looked up in upper case
  SettingSection section;
  SettingWidth width;
  uint8_t field;     // the offset in MixerSettings, a SettingName, or kNoField
  uint8_t fallback;  // stored when the file lacks the key, or kKeep
  SettingCheck check;
  SettingRadix radix;
  SettingFormat format;
  SettingCompare compared;
  SettingTrailer trailer;
};

extern const SettingRow kSettingRows[];
// The number of rows, for arrays with a place per row; the table checks it.
constexpr uint16_t kSettingCount = 49;
// The section headers' names, by SettingSection.
extern const char* const kSectionNames[];
// The texts that kTrailBlank and the notes stand for, by SettingTrailer.
extern const char* const kTrailerTexts[];
// The name buffers, by SettingName.
extern char* const kNames[];

// Room for the longest key or section name in upper case.
constexpr uint16_t kUpperNameCapacity = 17;

// The number a row holds in record (SBAddr for the port row); not for names.
uint16_t ReadSettingNumber(const SettingRow& row, const MixerSettings* record);
// Stores number there: a mute takes its low byte.
void StoreSettingNumber(const SettingRow& row, MixerSettings* record,
                        uint16_t number);
// 1 when a setting that the exit question compares differs: the fields
// that the menu can change.
uint16_t SettingsChanged(const MixerSettings* now, const MixerSettings* saved);

#endif  // SETTINGS_SETTING_TABLE_H_
