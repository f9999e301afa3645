// Writing dosmixer.cfg. The new text goes to a temporary file beside it,
// which takes the old file's place only once it is written and closed
// whole: a full disk or a failing write leaves the old settings on disk.
#include "settings/config_writer.h"

#include "clib.h"
#include "settings/config_loader.h"
#include "settings/setting_fields.h"

namespace {

// An 8.3 name, so that the same temporary file serves DOS.
constexpr const char kTempName[] = "dosmixer.tmp";
constexpr uint16_t kLineCapacity = 128;

// How a line is written: a text as it is, a section header, or a key with
// its value. Signed words print as the 16-bit signed number on both
// targets; ports, rates and mutes print unsigned.
enum LineKind : uint8_t {
  kText,
  kSection,
  kSigned,
  kUnsigned,
  kHex,
  kSbPort,  // SBAddr, in hexadecimal
  kMuteValue,
  kName,  // kNames[field]
};

struct ConfigLine {
  const char* text;  // the whole text, the section or the key
  LineKind kind;
  uint8_t field;  // the offset in MixerSettings; for kName, the index
};

const char* const kNames[] = {VidName, I2S0NAME, I2S1NAME};

constexpr ConfigLine Text(const char* text) {
  return {text, kText, 0};
}
constexpr ConfigLine Section(const char* name) {
  return {name, kSection, 0};
}
constexpr ConfigLine Word(const char* key, size_t field) {
  return {key, kSigned, static_cast<uint8_t>(field)};
}
constexpr ConfigLine Unsigned(const char* key, size_t field) {
  return {key, kUnsigned, static_cast<uint8_t>(field)};
}
constexpr ConfigLine Mute(const char* key, size_t field) {
  return {key, kMuteValue, static_cast<uint8_t>(field)};
}
constexpr ConfigLine Name(const char* key, uint8_t index) {
  return {key, kName, index};
}

using M = MixerSettings;
constexpr ConfigLine kConfigLines[] = {
    Section("Addr"),
    {"SSAddr", kHex, offsetof(M, SSAddr)},
    {"SBAddr", kSbPort, 0},
    Text("\n"),
    Section("SoundBlaster"),
    Word("AnalogVolumeFunc", offsetof(M, AnalogVolumeFunc)),
    Word("MasterVolume", offsetof(M, MasterVolume)),
    Word("MasterBalance", offsetof(M, MasterBalance)),
    Mute("MasterMute", offsetof(M, MasterMute)),
    Word("WaveVolume", offsetof(M, WaveVolume)),
    Word("WaveBalance", offsetof(M, WaveBalance)),
    Mute("WaveMute", offsetof(M, WaveMute)),
    Word("Opl3Volume", offsetof(M, Opl3Volume)),
    Word("Opl3Balance", offsetof(M, Opl3Balance)),
    Mute("Opl3Mute", offsetof(M, Opl3Mute)),
    Word("Aux1Volume", offsetof(M, Aux1Volume)),
    Word("Aux1Balance", offsetof(M, Aux1Balance)),
    Mute("Aux1Mute", offsetof(M, Aux1Mute)),
    Word("LineinVolume", offsetof(M, LineinVolume)),
    Word("LineinBalance", offsetof(M, LineinBalance)),
    Mute("LineinMute", offsetof(M, LineinMute)),
    Word("MicinVolume", offsetof(M, MicinVolume)),
    Word("MicinBalance", offsetof(M, MicinBalance)),
    Mute("MicinMute", offsetof(M, MicinMute)),
    Word("Mpu401Volume", offsetof(M, Mpu401Volume)),
    Word("Mpu401Balance", offsetof(M, Mpu401Balance)),
    Mute("Mpu401Mute", offsetof(M, Mpu401Mute)),
    Word("VidVolume", offsetof(M, VidVolume)),
    Word("VidBalance", offsetof(M, VidBalance)),
    Mute("VidMute", offsetof(M, VidMute)),
    Name("VidName", 0),
    Word("VidFunc", offsetof(M, VidFunc)),
    Word("DDDVolume", offsetof(M, DDDVolume)),
    Text("\n"),
    Word("xctl0Func", offsetof(M, xctl0Func)),
    Word("xctl1Func", offsetof(M, xctl1Func)),
    Word("xctl0Status", offsetof(M, xctl0Status)),
    Word("xctl1Status", offsetof(M, xctl1Status)),
    Text("\n"),
    Section("I2S"),
    Word("I2S0Volume", offsetof(M, I2S0Volume)),
    Word("I2S1Volume", offsetof(M, I2S1Volume)),
    Word("I2S0Mode", offsetof(M, I2S0Mode)),
    Word("I2S1Mode", offsetof(M, I2S1Mode)),
    Unsigned("I2S0SampleRate", offsetof(M, I2S0SampleRate)),
    Unsigned("I2S1SampleRate", offsetof(M, I2S1SampleRate)),
    Word("I2S0Balance", offsetof(M, I2S0Balance)),
    Mute("I2S0Mute", offsetof(M, I2S0Mute)),
    Word("I2S1Balance", offsetof(M, I2S1Balance)),
    Mute("I2S1Mute", offsetof(M, I2S1Mute)),
    Name("I2S0NAME", 1),
    Name("I2S1NAME", 2),
    Text("\n"),
    Text(";;;note: xctlFunc, I2S mode, I2S sample rate must be pre-defined "
         "by OEM customers.\n"),
    Text(";;;      xctlFunc=0   Disable the function.\n"),
    Text(";;;      xctlFunc=1   Enable the function.\n"),
    Text(";;;      I2SMode=0    I2S disabled.\n"),
    Text(";;;      I2SMode=1    Right justified.\n"),
    Text(";;;      I2SMode=2    I2S justified.\n"),
    Text(";;;      I2SMode=3    Left justified.\n"),
    Text("\n"),
    Section("QB27BRT40"),
    Word("Bass", offsetof(M, Bass)),
    Word("Treble", offsetof(M, Treble)),
    Word("xcToneCircuit", offsetof(M, xcToneCircuit)),
    Text("\n"),
    Text(";;;note: xcToneCircuit must be pre-defined by OEM customers.\n"),
};

void FormatLine(const ConfigLine& row, const MixerSettings* source,
                char* line) {
  switch (row.kind) {
    case kText:
      CopyText(line, row.text, kLineCapacity);
      break;
    case kSection:
      FormatText(line, kLineCapacity, "[%s]\n", row.text);
      break;
    case kSigned:
      FormatText(line, kLineCapacity, "%s=%d\n", row.text,
                 static_cast<int>(
                     static_cast<int16_t>(ReadWordField(source, row.field))));
      break;
    case kUnsigned:
      FormatText(line, kLineCapacity, "%s=%u\n", row.text,
                 static_cast<unsigned>(ReadWordField(source, row.field)));
      break;
    case kHex:
      FormatText(line, kLineCapacity, "%s=%x\n", row.text,
                 static_cast<unsigned>(ReadWordField(source, row.field)));
      break;
    case kSbPort:
      FormatText(line, kLineCapacity, "%s=%x\n", row.text,
                 static_cast<unsigned>(SBAddr));
      break;
    case kMuteValue:
      FormatText(line, kLineCapacity, "%s=%d\n", row.text,
                 static_cast<int>(ReadByteField(source, row.field)));
      break;
    case kName:
      FormatText(line, kLineCapacity, "%s=%s\n", row.text, kNames[row.field]);
      break;
  }
}

// Writes every line and closes the file; 0 only when all of it went out.
uint16_t WriteAllLines(TextFile* file, const MixerSettings* source) {
  char line[kLineCapacity];
  uint16_t failed = 0;
  for (const ConfigLine& row : kConfigLines) {
    FormatLine(row, source, line);
    if (WriteTextString(file, line) != 0) {
      failed = 1;
      break;
    }
  }
  if (CloseTextFile(file) != 0) failed = 1;
  return failed;
}

// The temporary file's name: configPath's directory (a drive letter alone,
// as in C:dosmixer.cfg, counts as one) and kTempName.
void FormTempPath(char* tempPath) {
  uint16_t directory = 0;
  for (uint16_t i = 0; configPath[i] != '\0'; ++i) {
    char c = configPath[i];
    if (c == '/' || c == '\\' || c == ':') directory = i + 1;
  }
  CopyText(tempPath, configPath, static_cast<uint16_t>(directory + 1));
  CopyText(tempPath + directory, kTempName,
           static_cast<uint16_t>(kConfigPathCapacity - directory));
}

uint16_t ReportOpenError() {
  PrintFormat(
      "\r\nError, Can't open configuration file \"%s\" for writing!\n\r",
      configPath);
  return 1;
}

}  // namespace

uint16_t SaveSettings(const MixerSettings* source) {
  // A rename would pass over the protection of a read-only file.
  if (configPath[0] == '\0' || IsWriteProtected(configPath) != 0) {
    return ReportOpenError();
  }
  static char tempPath[kConfigPathCapacity];
  FormTempPath(tempPath);
  TextFile* file = OpenTextFile(tempPath, "wt");
  if (file == nullptr) return ReportOpenError();
  if (WriteAllLines(file, source) != 0 ||
      ReplaceFile(tempPath, configPath) != 0) {
    RemoveFile(tempPath);
    PrintFormat("\r\nError, Can't write configuration file \"%s\"!\n\r",
                configPath);
    return 1;
  }
  return 0;
}
