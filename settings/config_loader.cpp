// Loading dosmixer.cfg: one lookup per key, each on its own, in a fixed
// order, with a default for every key the file lacks.
#include "settings/config_loader.h"

#include "clib.h"
#include "settings/profile_lookup.h"

char configPath[kConfigPathCapacity];

namespace {

constexpr const char kConfigName[] = "dosmixer.cfg";
constexpr uint16_t kConfigNameLength = sizeof kConfigName - 1;
// On DOS the path is cut where the program's own file name starts.
constexpr const char kProgramName[] = "27BRT40T.EXE";

// Where each key goes. Exactly one of word, mute, global and name is set.
// A failed lookup stores fallback, or keeps the old value with kKeep; a
// value above highest becomes 0.
constexpr uint32_t kKeep = 0x10000;
constexpr uint16_t kNoCheck = 0xFFFF;

struct SettingLookup {
  const char* section;
  const char* key;
  uint16_t type;
  uint16_t MixerSettings::*word;
  uint8_t MixerSettings::*mute;
  uint16_t* global;
  char* name;
  uint32_t fallback;
  uint16_t highest;
};

constexpr const char kAddr[] = "ADDR";
constexpr const char kSb[] = "SOUNDBLASTER";
constexpr const char kI2s[] = "I2S";
constexpr const char kTone[] = "QB27BRT40";

constexpr SettingLookup Word(const char* section, const char* key,
                             uint16_t MixerSettings::*field, uint32_t fallback,
                             uint16_t highest = kNoCheck) {
  return {section, key,     kProfileDecimal, field,  nullptr,
          nullptr, nullptr, fallback,        highest};
}
constexpr SettingLookup Port(const char* section, const char* key,
                             uint16_t MixerSettings::*field) {
  return {section, key,     kProfileHex, field,   nullptr,
          nullptr, nullptr, kKeep,       kNoCheck};
}
constexpr SettingLookup Mute(const char* section, const char* key,
                             uint8_t MixerSettings::*field) {
  return {section, key, kProfileDecimal, nullptr, field, nullptr,
          nullptr, 0,   kNoCheck};
}
constexpr SettingLookup Name(const char* section, const char* key, char* name) {
  return {section, key,  kProfileText, nullptr, nullptr,
          nullptr, name, kKeep,        kNoCheck};
}

using M = MixerSettings;
constexpr SettingLookup kLookups[] = {
    Port(kSb, "ANALOGVOLUMEFUNC", &M::AnalogVolumeFunc),
    Port(kAddr, "SSADDR", &M::SSAddr),
    {kAddr, "SBADDR", kProfileHex, nullptr, nullptr, &SBAddr, nullptr, kKeep,
     kNoCheck},
    Word(kSb, "MASTERVOLUME", &M::MasterVolume, 4),
    Word(kSb, "MASTERBALANCE", &M::MasterBalance, 8),
    Mute(kSb, "MASTERMUTE", &M::MasterMute),
    Word(kSb, "WAVEVOLUME", &M::WaveVolume, 4),
    Word(kSb, "WAVEBALANCE", &M::WaveBalance, 8),
    Mute(kSb, "WAVEMUTE", &M::WaveMute),
    Word(kSb, "OPL3VOLUME", &M::Opl3Volume, 4),
    Word(kSb, "OPL3BALANCE", &M::Opl3Balance, 8),
    Mute(kSb, "OPL3MUTE", &M::Opl3Mute),
    Word(kSb, "AUX1VOLUME", &M::Aux1Volume, 4),
    Word(kSb, "AUX1BALANCE", &M::Aux1Balance, 8),
    Mute(kSb, "AUX1MUTE", &M::Aux1Mute),
    Word(kSb, "MPU401VOLUME", &M::Mpu401Volume, 4),
    Word(kSb, "MPU401BALANCE", &M::Mpu401Balance, 8),
    Mute(kSb, "MPU401MUTE", &M::Mpu401Mute),
    Word(kSb, "VIDFUNC", &M::VidFunc, 0, 1),
    Word(kSb, "VIDVOLUME", &M::VidVolume, 4),
    Word(kSb, "VIDBALANCE", &M::VidBalance, 8),
    Mute(kSb, "VIDMUTE", &M::VidMute),
    Name(kSb, "VIDNAME", VidName),
    Word(kSb, "LINEINVOLUME", &M::LineinVolume, 4),
    Word(kSb, "LINEINBALANCE", &M::LineinBalance, 8),
    Mute(kSb, "LINEINMUTE", &M::LineinMute),
    Word(kSb, "MICINVOLUME", &M::MicinVolume, 4),
    Word(kSb, "MICINBALANCE", &M::MicinBalance, 8),
    Mute(kSb, "MICINMUTE", &M::MicinMute),
    Word(kSb, "DDDVOLUME", &M::DDDVolume, 4),
    Word(kSb, "XCTL0FUNC", &M::xctl0Func, 0, 1),
    Word(kSb, "XCTL0STATUS", &M::xctl0Status, 0, 1),
    Word(kSb, "XCTL1FUNC", &M::xctl1Func, 0, 1),
    Word(kSb, "XCTL1STATUS", &M::xctl1Status, 0, 1),
    Name(kI2s, "I2S0NAME", I2S0NAME),
    Name(kI2s, "I2S1NAME", I2S1NAME),
    Word(kI2s, "I2S0MODE", &M::I2S0Mode, 0, 3),
    Word(kI2s, "I2S0SAMPLERATE", &M::I2S0SampleRate, 0),
    Word(kI2s, "I2S0VOLUME", &M::I2S0Volume, 0),
    Word(kI2s, "I2S0BALANCE", &M::I2S0Balance, 8),
    Mute(kI2s, "I2S0MUTE", &M::I2S0Mute),
    Word(kI2s, "I2S1MODE", &M::I2S1Mode, 0, 3),
    Word(kI2s, "I2S1SAMPLERATE", &M::I2S1SampleRate, 0),
    Word(kI2s, "I2S1VOLUME", &M::I2S1Volume, 0),
    Word(kI2s, "I2S1BALANCE", &M::I2S1Balance, 8),
    Mute(kI2s, "I2S1MUTE", &M::I2S1Mute),
    Word(kTone, "XCTONECIRCUIT", &M::xcToneCircuit, 0, 1),
    Word(kTone, "BASS", &M::Bass, 4),
    Word(kTone, "TREBLE", &M::Treble, 4),
};

void LoadOne(const SettingLookup& row, MixerSettings* target) {
  if (row.name != nullptr) {
    GetProfileValue(configPath, row.section, row.key, kProfileText, row.name,
                    kNameCapacity);
    return;
  }
  uint32_t number = 0;
  if (GetProfileValue(configPath, row.section, row.key, row.type, &number,
                      sizeof number) != 0) {
    if (row.fallback == kKeep) return;
    number = row.fallback;
  }
  uint16_t word = static_cast<uint16_t>(number);
  if (word > row.highest) word = 0;
  if (row.word != nullptr) target->*row.word = word;
  if (row.mute != nullptr) target->*row.mute = static_cast<uint8_t>(number);
  if (row.global != nullptr) *row.global = word;
}

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// The length of the directory part, its last separator included.
uint16_t DirectoryLength(const char* path) {
  uint16_t length = 0;
  for (uint16_t i = 0; path[i] != '\0'; ++i) {
    if (IsSeparator(path[i])) length = i + 1;
  }
  return length;
}

// Where dosmixer.cfg goes in configPath, which holds the program's path.
uint16_t ConfigNameStart() {
  if (!kPathKeepsCase) {
    for (char* c = configPath; *c != '\0'; ++c) {
      if (*c >= 'a' && *c <= 'z') *c = *c - 'a' + 'A';
    }
    const char* program = FindText(configPath, kProgramName);
    if (program != nullptr) return static_cast<uint16_t>(program - configPath);
  }
  return DirectoryLength(configPath);
}

}  // namespace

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

uint16_t LoadSettings(MixerSettings* target) {
  for (const SettingLookup& row : kLookups) LoadOne(row, target);
  if (target->SSAddr == 0) {
    uint32_t port;
    if (GetProfileValue("system.ini", "QBRVESTA.DRV", "IOADDRESS",
                        kProfileDecimal, &port, sizeof port) == 0) {
      target->SSAddr = static_cast<uint16_t>(port);
    }
  }
  return 0;
}
