// Loading dosmixer.cfg: one lookup per key, each on its own, in a fixed
// order, with a default for every key the file lacks.
#include "settings/config_loader.h"

#include "clib.h"
#include "settings/profile_lookup.h"
#include "settings/setting_fields.h"

char configPath[kConfigPathCapacity];

namespace {

constexpr const char kConfigName[] = "dosmixer.cfg";
constexpr uint16_t kConfigNameLength = sizeof kConfigName - 1;
// On DOS the path is cut where the program's own file name starts.
constexpr const char kProgramName[] = "27BRT40T.EXE";

// Where each key goes. A section row starts the section of the rows below
// it. Names are written as the writer spells them and looked up in upper
// case. A failed lookup stores fallback, or keeps the old value for ports
// and names; a number above highest becomes 0.
enum LookupKind : uint8_t {
  kSection,
  kKeptHex,  // hexadecimal, into the field, kept when missing
  kSbPort,   // hexadecimal, into SBAddr
  kWord,     // decimal, into the field
  kMute,     // decimal, into the 8-bit field
  kName,     // text, into kNames[field]
};
constexpr uint8_t kNoCheck = 0xFF;

struct SettingLookup {
  const char* name;
  LookupKind kind;
  uint8_t field;  // the offset in MixerSettings; for kName, the index
  uint8_t fallback;
  uint8_t highest;
};

char* const kNames[] = {VidName, I2S0NAME, I2S1NAME};

constexpr SettingLookup Section(const char* name) {
  return {name, kSection, 0, 0, kNoCheck};
}
constexpr SettingLookup KeptHex(const char* name, size_t field) {
  return {name, kKeptHex, static_cast<uint8_t>(field), 0, kNoCheck};
}
constexpr SettingLookup Word(const char* name, size_t field, uint8_t fallback,
                             uint8_t highest = kNoCheck) {
  return {name, kWord, static_cast<uint8_t>(field), fallback, highest};
}
constexpr SettingLookup Mute(const char* name, size_t field) {
  return {name, kMute, static_cast<uint8_t>(field), 0, kNoCheck};
}
constexpr SettingLookup Name(const char* name, uint8_t index) {
  return {name, kName, index, 0, kNoCheck};
}

using M = MixerSettings;
constexpr SettingLookup kLookups[] = {
    Section("SoundBlaster"),
    KeptHex("AnalogVolumeFunc", offsetof(M, AnalogVolumeFunc)),
    Section("Addr"),
    KeptHex("SSAddr", offsetof(M, SSAddr)),
    {"SBAddr", kSbPort, 0, 0, kNoCheck},
    Section("SoundBlaster"),
    Word("MasterVolume", offsetof(M, MasterVolume), 4),
    Word("MasterBalance", offsetof(M, MasterBalance), 8),
    Mute("MasterMute", offsetof(M, MasterMute)),
    Word("WaveVolume", offsetof(M, WaveVolume), 4),
    Word("WaveBalance", offsetof(M, WaveBalance), 8),
    Mute("WaveMute", offsetof(M, WaveMute)),
    Word("Opl3Volume", offsetof(M, Opl3Volume), 4),
    Word("Opl3Balance", offsetof(M, Opl3Balance), 8),
    Mute("Opl3Mute", offsetof(M, Opl3Mute)),
    Word("Aux1Volume", offsetof(M, Aux1Volume), 4),
    Word("Aux1Balance", offsetof(M, Aux1Balance), 8),
    Mute("Aux1Mute", offsetof(M, Aux1Mute)),
    Word("Mpu401Volume", offsetof(M, Mpu401Volume), 4),
    Word("Mpu401Balance", offsetof(M, Mpu401Balance), 8),
    Mute("Mpu401Mute", offsetof(M, Mpu401Mute)),
    Word("VidFunc", offsetof(M, VidFunc), 0, 1),
    Word("VidVolume", offsetof(M, VidVolume), 4),
    Word("VidBalance", offsetof(M, VidBalance), 8),
    Mute("VidMute", offsetof(M, VidMute)),
    Name("VidName", 0),
    Word("LineinVolume", offsetof(M, LineinVolume), 4),
    Word("LineinBalance", offsetof(M, LineinBalance), 8),
    Mute("LineinMute", offsetof(M, LineinMute)),
    Word("MicinVolume", offsetof(M, MicinVolume), 4),
    Word("MicinBalance", offsetof(M, MicinBalance), 8),
    Mute("MicinMute", offsetof(M, MicinMute)),
    Word("DDDVolume", offsetof(M, DDDVolume), 4),
    Word("xctl0Func", offsetof(M, xctl0Func), 0, 1),
    Word("xctl0Status", offsetof(M, xctl0Status), 0, 1),
    Word("xctl1Func", offsetof(M, xctl1Func), 0, 1),
    Word("xctl1Status", offsetof(M, xctl1Status), 0, 1),
    Section("I2S"),
    Name("I2S0NAME", 1),
    Name("I2S1NAME", 2),
    Word("I2S0Mode", offsetof(M, I2S0Mode), 0, 3),
    Word("I2S0SampleRate", offsetof(M, I2S0SampleRate), 0),
    Word("I2S0Volume", offsetof(M, I2S0Volume), 0),
    Word("I2S0Balance", offsetof(M, I2S0Balance), 8),
    Mute("I2S0Mute", offsetof(M, I2S0Mute)),
    Word("I2S1Mode", offsetof(M, I2S1Mode), 0, 3),
    Word("I2S1SampleRate", offsetof(M, I2S1SampleRate), 0),
    Word("I2S1Volume", offsetof(M, I2S1Volume), 0),
    Word("I2S1Balance", offsetof(M, I2S1Balance), 8),
    Mute("I2S1Mute", offsetof(M, I2S1Mute)),
    Section("QB27BRT40"),
    Word("xcToneCircuit", offsetof(M, xcToneCircuit), 0, 1),
    Word("Bass", offsetof(M, Bass), 4),
    Word("Treble", offsetof(M, Treble), 4),
};

// Room for the longest name in upper case.
constexpr uint16_t kUpperNameCapacity = 17;

constexpr bool NamesFit() {
  for (const SettingLookup& row : kLookups) {
    uint16_t length = 0;
    while (row.name[length] != '\0') ++length;
    if (length >= kUpperNameCapacity) return false;
  }
  return true;
}
static_assert(NamesFit(), "an upper-case name would be cut");

void FoldToUpperCase(char* text) {
  for (char* c = text; *c != '\0'; ++c) {
    if (*c >= 'a' && *c <= 'z') *c = *c - 'a' + 'A';
  }
}

void LoadOne(const SettingLookup& row, const char* section,
             MixerSettings* target) {
  char key[kUpperNameCapacity];
  CopyText(key, row.name, kUpperNameCapacity);
  FoldToUpperCase(key);
  if (row.kind == kName) {
    GetProfileValue(configPath, section, key, kProfileText, kNames[row.field],
                    kNameCapacity);
    return;
  }
  bool hex = row.kind == kKeptHex || row.kind == kSbPort;
  uint32_t number = 0;
  if (GetProfileValue(configPath, section, key,
                      hex ? kProfileHex : kProfileDecimal, &number,
                      sizeof number) != 0) {
    if (hex) return;
    number = row.fallback;
  }
  uint16_t word = static_cast<uint16_t>(number);
  if (row.highest != kNoCheck && word > row.highest) word = 0;
  if (row.kind == kSbPort) {
    SBAddr = word;
  } else if (row.kind == kMute) {
    StoreByteField(target, row.field, static_cast<uint8_t>(number));
  } else {
    StoreWordField(target, row.field, word);
  }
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
    FoldToUpperCase(configPath);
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
  char section[kUpperNameCapacity] = "";
  for (const SettingLookup& row : kLookups) {
    if (row.kind == kSection) {
      CopyText(section, row.name, kUpperNameCapacity);
      FoldToUpperCase(section);
    } else {
      LoadOne(row, section, target);
    }
  }
  if (target->SSAddr == 0) {
    uint32_t port;
    if (GetProfileValue("system.ini", "QBRVESTA.DRV", "IOADDRESS",
                        kProfileDecimal, &port, sizeof port) == 0) {
      target->SSAddr = static_cast<uint16_t>(port);
    }
  }
  return 0;
}
