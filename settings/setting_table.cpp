// The rows of dosmixer.cfg. The loader looks the keys up in an order of its
// own (loadOrder), which keeps its file reads the same whatever the layout.
#include "settings/setting_table.h"

#include "settings/setting_fields.h"

namespace {

using M = MixerSettings;

constexpr SettingRow Row(const char* key, SettingSection section,
                         SettingWidth width, size_t field, uint8_t fallback,
                         SettingCheck check, SettingRadix radix,
                         SettingFormat format, uint8_t compared,
                         uint8_t loadOrder, SettingTrailer trailer) {
  return {key,      section,   width,  static_cast<uint8_t>(field),
          fallback, check,     radix,  format,
          compared, loadOrder, trailer};
}
// A decimal word, printed signed, taken whatever its value.
constexpr SettingRow Word(const char* key, SettingSection section, size_t field,
                          uint8_t fallback, uint8_t compared, uint8_t loadOrder,
                          SettingTrailer trailer = kTrailNone) {
  return Row(key, section, kWidthWord, field, fallback, kCheckNone,
             kReadDecimal, kWriteSigned, compared, loadOrder, trailer);
}
// A decimal word that only values up to check may take, 0 when missing.
constexpr SettingRow Checked(const char* key, SettingSection section,
                             size_t field, SettingCheck check, uint8_t compared,
                             uint8_t loadOrder,
                             SettingTrailer trailer = kTrailNone) {
  return Row(key, section, kWidthWord, field, 0, check, kReadDecimal,
             kWriteSigned, compared, loadOrder, trailer);
}
constexpr SettingRow Mute(const char* key, SettingSection section, size_t field,
                          uint8_t compared, uint8_t loadOrder) {
  return Row(key, section, kWidthByte, field, 0, kCheckNone, kReadDecimal,
             kWriteSigned, compared, loadOrder, kTrailNone);
}
constexpr SettingRow Name(const char* key, SettingSection section,
                          uint8_t index, uint8_t loadOrder,
                          SettingTrailer trailer = kTrailNone) {
  return Row(key, section, kWidthName, index, kKeep, kCheckNone, kReadText,
             kWriteText, 0, loadOrder, trailer);
}

constexpr SettingSection kAddr = kSectionAddr;
constexpr SettingSection kSb = kSectionSoundBlaster;
constexpr SettingSection kI2S = kSectionI2S;
constexpr SettingSection kTone = kSectionTone;

}  // namespace

// Word rows:    key, section, field, fallback, compared, load order.
// Checked rows: key, section, field, check, compared, load order.
constexpr SettingRow kSettingRows[] = {
    Row("SSAddr", kAddr, kWidthWord, offsetof(M, SSAddr), kKeep, kCheckNone,
        kReadHex, kWriteHex, 0, 1, kTrailNone),
    Row("SBAddr", kAddr, kWidthPort, 0, kKeep, kCheckNone, kReadHex, kWriteHex,
        0, 2, kTrailBlank),
    Row("AnalogVolumeFunc", kSb, kWidthWord, offsetof(M, AnalogVolumeFunc),
        kKeep, kCheckNone, kReadHex, kWriteSigned, 0, 0, kTrailNone),
    Word("MasterVolume", kSb, offsetof(M, MasterVolume), 4, 1, 3),
    Word("MasterBalance", kSb, offsetof(M, MasterBalance), 8, 0, 4),
    Mute("MasterMute", kSb, offsetof(M, MasterMute), 1, 5),
    Word("WaveVolume", kSb, offsetof(M, WaveVolume), 4, 1, 6),
    Word("WaveBalance", kSb, offsetof(M, WaveBalance), 8, 0, 7),
    Mute("WaveMute", kSb, offsetof(M, WaveMute), 0, 8),
    Word("Opl3Volume", kSb, offsetof(M, Opl3Volume), 4, 1, 9),
    Word("Opl3Balance", kSb, offsetof(M, Opl3Balance), 8, 0, 10),
    Mute("Opl3Mute", kSb, offsetof(M, Opl3Mute), 0, 11),
    Word("Aux1Volume", kSb, offsetof(M, Aux1Volume), 4, 1, 12),
    Word("Aux1Balance", kSb, offsetof(M, Aux1Balance), 8, 0, 13),
    Mute("Aux1Mute", kSb, offsetof(M, Aux1Mute), 0, 14),
    Word("LineinVolume", kSb, offsetof(M, LineinVolume), 4, 1, 23),
    Word("LineinBalance", kSb, offsetof(M, LineinBalance), 8, 0, 24),
    Mute("LineinMute", kSb, offsetof(M, LineinMute), 0, 25),
    Word("MicinVolume", kSb, offsetof(M, MicinVolume), 4, 1, 26),
    Word("MicinBalance", kSb, offsetof(M, MicinBalance), 8, 0, 27),
    Mute("MicinMute", kSb, offsetof(M, MicinMute), 0, 28),
    Word("Mpu401Volume", kSb, offsetof(M, Mpu401Volume), 4, 1, 15),
    Word("Mpu401Balance", kSb, offsetof(M, Mpu401Balance), 8, 0, 16),
    Mute("Mpu401Mute", kSb, offsetof(M, Mpu401Mute), 0, 17),
    Word("VidVolume", kSb, offsetof(M, VidVolume), 4, 1, 19),
    Word("VidBalance", kSb, offsetof(M, VidBalance), 8, 0, 20),
    Mute("VidMute", kSb, offsetof(M, VidMute), 0, 21),
    Name("VidName", kSb, 0, 22),
    Checked("VidFunc", kSb, offsetof(M, VidFunc), kCheckFlag, 0, 18),
    Word("DDDVolume", kSb, offsetof(M, DDDVolume), 4, 1, 29, kTrailBlank),
    Checked("xctl0Func", kSb, offsetof(M, xctl0Func), kCheckFlag, 1, 30),
    Checked("xctl1Func", kSb, offsetof(M, xctl1Func), kCheckFlag, 1, 32),
    Checked("xctl0Status", kSb, offsetof(M, xctl0Status), kCheckFlag, 1, 31),
    Checked("xctl1Status", kSb, offsetof(M, xctl1Status), kCheckFlag, 1, 33,
            kTrailBlank),
    Word("I2S0Volume", kI2S, offsetof(M, I2S0Volume), 0, 1, 38),
    Word("I2S1Volume", kI2S, offsetof(M, I2S1Volume), 0, 1, 43),
    Checked("I2S0Mode", kI2S, offsetof(M, I2S0Mode), kCheckMode, 1, 36),
    Checked("I2S1Mode", kI2S, offsetof(M, I2S1Mode), kCheckMode, 1, 41),
    Row("I2S0SampleRate", kI2S, kWidthWord, offsetof(M, I2S0SampleRate), 0,
        kCheckNone, kReadDecimal, kWriteUnsigned, 1, 37, kTrailNone),
    Row("I2S1SampleRate", kI2S, kWidthWord, offsetof(M, I2S1SampleRate), 0,
        kCheckNone, kReadDecimal, kWriteUnsigned, 1, 42, kTrailNone),
    Word("I2S0Balance", kI2S, offsetof(M, I2S0Balance), 8, 0, 39),
    Mute("I2S0Mute", kI2S, offsetof(M, I2S0Mute), 0, 40),
    Word("I2S1Balance", kI2S, offsetof(M, I2S1Balance), 8, 0, 44),
    Mute("I2S1Mute", kI2S, offsetof(M, I2S1Mute), 0, 45),
    Name("I2S0NAME", kI2S, 1, 34),
    Name("I2S1NAME", kI2S, 2, 35, kTrailI2SNote),
    Word("Bass", kTone, offsetof(M, Bass), 4, 1, 47),
    Word("Treble", kTone, offsetof(M, Treble), 4, 1, 48),
    Checked("xcToneCircuit", kTone, offsetof(M, xcToneCircuit), kCheckFlag, 0,
            46, kTrailToneNote),
};
const uint16_t kSettingCount = sizeof kSettingRows / sizeof kSettingRows[0];

const char* const kSectionNames[] = {"Addr", "SoundBlaster", "I2S",
                                     "QB27BRT40"};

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

char* const kNames[] = {VidName, I2S0NAME, I2S1NAME};

namespace {

constexpr bool NamesFit() {
  for (const SettingRow& row : kSettingRows) {
    uint16_t length = 0;
    while (row.key[length] != '\0') ++length;
    if (length >= kUpperNameCapacity) return false;
  }
  return true;
}
static_assert(NamesFit(), "an upper-case name would be cut");

// Every load position is taken by exactly one row.
constexpr bool LoadOrderComplete() {
  constexpr uint16_t count = sizeof kSettingRows / sizeof kSettingRows[0];
  for (uint16_t order = 0; order < count; ++order) {
    uint16_t holders = 0;
    for (const SettingRow& row : kSettingRows) {
      if (row.loadOrder == order) ++holders;
    }
    if (holders != 1) return false;
  }
  return true;
}
static_assert(LoadOrderComplete(), "the load order has a gap or a repeat");

}  // namespace

uint16_t ReadSettingNumber(const SettingRow& row, const MixerSettings* record) {
  if (row.width == kWidthPort) return SBAddr;
  if (row.width == kWidthByte) return ReadByteField(record, row.field);
  return ReadWordField(record, row.field);
}

void StoreSettingNumber(const SettingRow& row, MixerSettings* record,
                        uint16_t number) {
  if (row.width == kWidthPort) {
    SBAddr = number;
  } else if (row.width == kWidthByte) {
    StoreByteField(record, row.field, static_cast<uint8_t>(number));
  } else {
    StoreWordField(record, row.field, number);
  }
}

uint16_t SettingsChanged(const MixerSettings* now, const MixerSettings* saved) {
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    const SettingRow& row = kSettingRows[i];
    if (row.compared != 0 &&
        ReadSettingNumber(row, now) != ReadSettingNumber(row, saved)) {
      return 1;
    }
  }
  return 0;
}
