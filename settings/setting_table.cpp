// The rows of dosmixer.cfg.
#include "settings/setting_table.h"

#include "settings/setting_fields.h"

namespace {

using M = MixerSettings;

// Packs its arguments by position, so their order has to follow the members of SettingRow. field
// comes as size_t because offsetof yields that; name rows pass an index into kNames through the
// same slot, and the port row passes kNoField.
constexpr SettingRow Row(const char* key, SettingSection section,
                         SettingWidth width, size_t field, uint8_t fallback,
                         SettingCheck check, SettingRadix radix,
                         SettingFormat format, SettingCompare compared,
                         SettingTrailer trailer) {
  // Brace initialization refuses an implicit narrowing of field, hence the cast. It loses nothing,
  // since setting_fields.h asserts that the record is at most 0xFF bytes long.
  return {key,      section, width, static_cast<uint8_t>(field),
          fallback, check,   radix, format,
          compared, trailer};
}
// A decimal word, printed signed, taken whatever its value.
constexpr SettingRow Word(const char* key, SettingSection section, size_t field,
                          uint8_t fallback, SettingCompare compared,
                          SettingTrailer trailer = kTrailNone) {
  // With kCheckNone the loader stores whatever word was parsed. The signed format shows in the
  // saved file: a field holding 65535 is written as -1.
  return Row(key, section, kWidthWord, field, fallback, kCheckNone,
             kReadDecimal, kWriteSigned, compared, trailer);
}
// A decimal word that only values up to check may take, 0 when missing.
constexpr SettingRow Checked(const char* key, SettingSection section,
                             size_t field, SettingCheck check,
                             SettingCompare compared,
                             SettingTrailer trailer = kTrailNone) {
  // The fallback of 0 matches what StoreChecked makes of a number above check, so a missing key
  // and an out-of-range one leave the field in the same state.
  return Row(key, section, kWidthWord, field, 0, check, kReadDecimal,
             kWriteSigned, compared, trailer);
}
// A mute is a byte field, so the row needs kWidthByte: a word store at its offset would overwrite
// the neighbouring mute as well. A missing key gives 0, not muted.
constexpr SettingRow Mute(const char* key, SettingSection section, size_t field,
                          SettingCompare compared) {
  return Row(key, section, kWidthByte, field, 0, kCheckNone, kReadDecimal,
             kWriteSigned, compared, kTrailNone);
}
// The field slot holds an index into kNames here, not an offset into the record. Such a row has to
// stay kNotCompared, because ReadSettingNumber would take that index for an offset.
constexpr SettingRow Name(const char* key, SettingSection section,
                          SettingName buffer,
                          SettingTrailer trailer = kTrailNone) {
  // kReadText makes the loader copy into the buffer before any number is parsed, and kKeep leaves
  // the buffer as it was when the key is missing.
  return Row(key, section, kWidthName, buffer, kKeep, kCheckNone, kReadText,
             kWriteText, kNotCompared, trailer);
}

constexpr SettingSection kAddr = kSectionAddr;
constexpr SettingSection kSb = kSectionSoundBlaster;
constexpr SettingSection kI2S = kSectionI2S;
constexpr SettingSection kTone = kSectionTone;

}  // namespace

// Word rows:    key, section, field, fallback, compared.
// Checked rows: key, section, field, check, compared.
constexpr SettingRow kSettingRows[] = {
    Row("SSAddr", kAddr, kWidthWord, offsetof(M, SSAddr), kKeep, kCheckNone,
        kReadHex, kWriteHex, kNotCompared, kTrailNone),
    Row("SBAddr", kAddr, kWidthPort, kNoField, kKeep, kCheckNone, kReadHex,
        kWriteHex, kNotCompared, kTrailBlank),
    Row("AnalogVolumeFunc", kSb, kWidthWord, offsetof(M, AnalogVolumeFunc),
        kKeep, kCheckNone, kReadHex, kWriteSigned, kNotCompared, kTrailNone),
    Word("MasterVolume", kSb, offsetof(M, MasterVolume), 4, kCompared),
    Word("MasterBalance", kSb, offsetof(M, MasterBalance), 8, kNotCompared),
    Mute("MasterMute", kSb, offsetof(M, MasterMute), kCompared),
    Word("WaveVolume", kSb, offsetof(M, WaveVolume), 4, kCompared),
    Word("WaveBalance", kSb, offsetof(M, WaveBalance), 8, kNotCompared),
    Mute("WaveMute", kSb, offsetof(M, WaveMute), kNotCompared),
    Word("Opl3Volume", kSb, offsetof(M, Opl3Volume), 4, kCompared),
    Word("Opl3Balance", kSb, offsetof(M, Opl3Balance), 8, kNotCompared),
    Mute("Opl3Mute", kSb, offsetof(M, Opl3Mute), kNotCompared),
    Word("Aux1Volume", kSb, offsetof(M, Aux1Volume), 4, kCompared),
    Word("Aux1Balance", kSb, offsetof(M, Aux1Balance), 8, kNotCompared),
    Mute("Aux1Mute", kSb, offsetof(M, Aux1Mute), kNotCompared),
    Word("LineinVolume", kSb, offsetof(M, LineinVolume), 4, kCompared),
    Word("LineinBalance", kSb, offsetof(M, LineinBalance), 8, kNotCompared),
    Mute("LineinMute", kSb, offsetof(M, LineinMute), kNotCompared),
    Word("MicinVolume", kSb, offsetof(M, MicinVolume), 4, kCompared),
    Word("MicinBalance", kSb, offsetof(M, MicinBalance), 8, kNotCompared),
    Mute("MicinMute", kSb, offsetof(M, MicinMute), kNotCompared),
    Word("Mpu401Volume", kSb, offsetof(M, Mpu401Volume), 4, kCompared),
    Word("Mpu401Balance", kSb, offsetof(M, Mpu401Balance), 8, kNotCompared),
    Mute("Mpu401Mute", kSb, offsetof(M, Mpu401Mute), kNotCompared),
    Word("VidVolume", kSb, offsetof(M, VidVolume), 4, kCompared),
    Word("VidBalance", kSb, offsetof(M, VidBalance), 8, kNotCompared),
    Mute("VidMute", kSb, offsetof(M, VidMute), kNotCompared),
    Name("VidName", kSb, kVidNameBuffer),
    Checked("VidFunc", kSb, offsetof(M, VidFunc), kCheckFlag, kNotCompared),
    Word("DDDVolume", kSb, offsetof(M, DDDVolume), 4, kCompared, kTrailBlank),
    Checked("xctl0Func", kSb, offsetof(M, xctl0Func), kCheckFlag, kCompared),
    Checked("xctl1Func", kSb, offsetof(M, xctl1Func), kCheckFlag, kCompared),
    Checked("xctl0Status", kSb, offsetof(M, xctl0Status), kCheckFlag,
            kCompared),
    Checked("xctl1Status", kSb, offsetof(M, xctl1Status), kCheckFlag, kCompared,
            kTrailBlank),
    Word("I2S0Volume", kI2S, offsetof(M, I2S0Volume), 0, kCompared),
    Word("I2S1Volume", kI2S, offsetof(M, I2S1Volume), 0, kCompared),
    Checked("I2S0Mode", kI2S, offsetof(M, I2S0Mode), kCheckMode, kCompared),
    Checked("I2S1Mode", kI2S, offsetof(M, I2S1Mode), kCheckMode, kCompared),
    Row("I2S0SampleRate", kI2S, kWidthWord, offsetof(M, I2S0SampleRate), 0,
        kCheckNone, kReadDecimal, kWriteUnsigned, kCompared, kTrailNone),
    Row("I2S1SampleRate", kI2S, kWidthWord, offsetof(M, I2S1SampleRate), 0,
        kCheckNone, kReadDecimal, kWriteUnsigned, kCompared, kTrailNone),
    Word("I2S0Balance", kI2S, offsetof(M, I2S0Balance), 8, kNotCompared),
    Mute("I2S0Mute", kI2S, offsetof(M, I2S0Mute), kNotCompared),
    Word("I2S1Balance", kI2S, offsetof(M, I2S1Balance), 8, kNotCompared),
    Mute("I2S1Mute", kI2S, offsetof(M, I2S1Mute), kNotCompared),
    Name("I2S0NAME", kI2S, kI2S0NameBuffer),
    Name("I2S1NAME", kI2S, kI2S1NameBuffer, kTrailI2SNote),
    Word("Bass", kTone, offsetof(M, Bass), 4, kCompared),
    Word("Treble", kTone, offsetof(M, Treble), 4, kCompared),
    Checked("xcToneCircuit", kTone, offsetof(M, xcToneCircuit), kCheckFlag,
            kNotCompared, kTrailToneNote),
};
// The count sizes the loader's per-row arrays and bounds the loops over the table, so it has to
// change together with the rows.
static_assert(sizeof kSettingRows / sizeof kSettingRows[0] == kSettingCount,
              "kSettingCount counts the rows");

// Indexed by a row's section. The rows of one section must stand together: the writer emits a
// header at each change of section, and the loader reads a section only under its first matching
// header. No name may be part of another, as the loader looks for it anywhere in a header.
const char* const kSectionNames[] = {"Addr", "SoundBlaster", "I2S",
                                     "QB27BRT40"};

// Indexed by a row's trailer and written after its line, which already ends in a line feed, so
// "\n" alone gives a blank line. The notes start with ";", where CleanProfileLine cuts, so
// "I2SMode=1" in them is never read as a key.
const char* const kTrailerTexts[] = {
    "",
    "\n",
    "\n"
    ";;;note: xctlFunc, I2S mode, I2S sample rate must be pre-defined by OEM "
    "customers.\n"
    ";;;      xctlFunc=0   Disable the function.\n"
    ";;;      xctlFunc=1   Enable the function.\n"
    ";;;      I2SMode=0    I2S disabled.\n"
    ";;;      I2SMode=1    Right justified.\n"
    ";;;      I2SMode=2    I2S justified.\n"
    ";;;      I2SMode=3    Left justified.\n"
    "\n",
    "\n"
    ";;;note: xcToneCircuit must be pre-defined by OEM customers.\n",
};

// Indexed by the field of a name row. The loader writes through these pointers with kNameCapacity
// as the size, so each buffer needs that much room.
char* const kNames[] = {VidName, I2S0NAME, I2S1NAME};

namespace {

// Measures the keys at compile time. Section names are not measured, but the longest, SoundBlaster
// with 12 characters, is shorter than the longest key.
constexpr bool NamesFit() {
  for (const SettingRow& row : kSettingRows) {
    uint16_t length = 0;
    while (row.key[length] != '\0') ++length;
    // The length leaves out the terminator, so equality is already too long: AnalogVolumeFunc has
    // 16 characters and needs a capacity of 17.
    if (length >= kUpperNameCapacity) return false;
  }
  return true;
}
static_assert(NamesFit(), "an upper-case name would be cut");

}  // namespace

uint16_t ReadSettingNumber(const SettingRow& row, const MixerSettings* record) {
  // Tested before any field access, because the port row's field is kNoField, which is no offset
  // into the record.
  if (row.width == kWidthPort) return SBAddr;
  if (row.width == kWidthByte) return ReadByteField(record, row.field);
  return ReadWordField(record, row.field);
}

// Stores the number without a range check; the loader applies the row's check beforehand.
void StoreSettingNumber(const SettingRow& row, MixerSettings* record,
                        uint16_t number) {
  if (row.width == kWidthPort) {
    // The port is a global, so loading into any record changes it for the whole program.
    SBAddr = number;
  } else if (row.width == kWidthByte) {
    // Only the low byte is kept: 257 is stored as 1.
    StoreByteField(record, row.field, static_cast<uint8_t>(number));
  } else {
    StoreWordField(record, row.field, number);
  }
}

// Differences in rows marked kNotCompared, such as the balances, the names and every mute but
// MasterMute, do not count as a change.
uint16_t SettingsChanged(const MixerSettings* now, const MixerSettings* saved) {
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    const SettingRow& row = kSettingRows[i];
    // The mark is tested first, which keeps name rows away from ReadSettingNumber. A port row
    // would compare equal in any case, both reads giving SBAddr.
    if (row.compared == kCompared &&
        ReadSettingNumber(row, now) != ReadSettingNumber(row, saved)) {
      return 1;
    }
  }
  return 0;
}
