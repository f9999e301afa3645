// Writing dosmixer.cfg. The new text goes to a temporary file beside it,
// which takes the old file's place only once it is written and closed
// whole: a full disk or a failing write leaves the old settings on disk.
#include "settings/config_writer.h"

#include "clib.h"
#include "settings/config_loader.h"

namespace {

// An 8.3 name, so that the same temporary file serves DOS.
constexpr const char kTempName[] = "dosmixer.tmp";
constexpr uint16_t kLineCapacity = 128;

// How a line takes its value. Signed words print as the 16-bit signed
// number on both targets; ports, rates and mutes print unsigned.
enum LineValue : uint8_t { kNoValue, kSigned, kUnsigned, kMuteValue, kName };

struct ConfigLine {
  const char* format;
  LineValue value;
  uint16_t MixerSettings::*word;
  uint8_t MixerSettings::*mute;
  const uint16_t* global;
  const char* name;
};

constexpr ConfigLine Text(const char* format) {
  return {format, kNoValue, nullptr, nullptr, nullptr, nullptr};
}
constexpr ConfigLine Word(const char* format, uint16_t MixerSettings::*field) {
  return {format, kSigned, field, nullptr, nullptr, nullptr};
}
constexpr ConfigLine Unsigned(const char* format,
                              uint16_t MixerSettings::*field) {
  return {format, kUnsigned, field, nullptr, nullptr, nullptr};
}
constexpr ConfigLine Mute(const char* format, uint8_t MixerSettings::*field) {
  return {format, kMuteValue, nullptr, field, nullptr, nullptr};
}
constexpr ConfigLine Name(const char* format, const char* name) {
  return {format, kName, nullptr, nullptr, nullptr, name};
}

using M = MixerSettings;
constexpr ConfigLine kConfigLines[] = {
    Text("[Addr]\n"),
    Unsigned("SSAddr=%x\n", &M::SSAddr),
    {"SBAddr=%x\n\n", kUnsigned, nullptr, nullptr, &SBAddr, nullptr},
    Text("[SoundBlaster]\n"),
    Word("AnalogVolumeFunc=%d\n", &M::AnalogVolumeFunc),
    Word("MasterVolume=%d\n", &M::MasterVolume),
    Word("MasterBalance=%d\n", &M::MasterBalance),
    Mute("MasterMute=%d\n", &M::MasterMute),
    Word("WaveVolume=%d\n", &M::WaveVolume),
    Word("WaveBalance=%d\n", &M::WaveBalance),
    Mute("WaveMute=%d\n", &M::WaveMute),
    Word("Opl3Volume=%d\n", &M::Opl3Volume),
    Word("Opl3Balance=%d\n", &M::Opl3Balance),
    Mute("Opl3Mute=%d\n", &M::Opl3Mute),
    Word("Aux1Volume=%d\n", &M::Aux1Volume),
    Word("Aux1Balance=%d\n", &M::Aux1Balance),
    Mute("Aux1Mute=%d\n", &M::Aux1Mute),
    Word("LineinVolume=%d\n", &M::LineinVolume),
    Word("LineinBalance=%d\n", &M::LineinBalance),
    Mute("LineinMute=%d\n", &M::LineinMute),
    Word("MicinVolume=%d\n", &M::MicinVolume),
    Word("MicinBalance=%d\n", &M::MicinBalance),
    Mute("MicinMute=%d\n", &M::MicinMute),
    Word("Mpu401Volume=%d\n", &M::Mpu401Volume),
    Word("Mpu401Balance=%d\n", &M::Mpu401Balance),
    Mute("Mpu401Mute=%d\n", &M::Mpu401Mute),
    Word("VidVolume=%d\n", &M::VidVolume),
    Word("VidBalance=%d\n", &M::VidBalance),
    Mute("VidMute=%d\n", &M::VidMute),
    Name("VidName=%s\n", VidName),
    Word("VidFunc=%d\n", &M::VidFunc),
    Word("DDDVolume=%d\n", &M::DDDVolume),
    Text("\n"),
    Word("xctl0Func=%d\n", &M::xctl0Func),
    Word("xctl1Func=%d\n", &M::xctl1Func),
    Word("xctl0Status=%d\n", &M::xctl0Status),
    Word("xctl1Status=%d\n", &M::xctl1Status),
    Text("\n"),
    Text("[I2S]\n"),
    Word("I2S0Volume=%d\n", &M::I2S0Volume),
    Word("I2S1Volume=%d\n", &M::I2S1Volume),
    Word("I2S0Mode=%d\n", &M::I2S0Mode),
    Word("I2S1Mode=%d\n", &M::I2S1Mode),
    Unsigned("I2S0SampleRate=%u\n", &M::I2S0SampleRate),
    Unsigned("I2S1SampleRate=%u\n", &M::I2S1SampleRate),
    Word("I2S0Balance=%d\n", &M::I2S0Balance),
    Mute("I2S0Mute=%d\n", &M::I2S0Mute),
    Word("I2S1Balance=%d\n", &M::I2S1Balance),
    Mute("I2S1Mute=%d\n", &M::I2S1Mute),
    Name("I2S0NAME=%s\n", I2S0NAME),
    Name("I2S1NAME=%s\n", I2S1NAME),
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
    Text("[QB27BRT40]\n"),
    Word("Bass=%d\n", &M::Bass),
    Word("Treble=%d\n", &M::Treble),
    Word("xcToneCircuit=%d\n", &M::xcToneCircuit),
    Text("\n"),
    Text(";;;note: xcToneCircuit must be pre-defined by OEM customers.\n"),
};

void FormatLine(const ConfigLine& row, const MixerSettings* source,
                char* line) {
  uint16_t word = 0;
  if (row.word != nullptr) word = source->*row.word;
  if (row.global != nullptr) word = *row.global;
  switch (row.value) {
    case kNoValue:
      CopyText(line, row.format, kLineCapacity);
      break;
    case kSigned:
      FormatText(line, kLineCapacity, row.format,
                 static_cast<int>(static_cast<int16_t>(word)));
      break;
    case kUnsigned:
      FormatText(line, kLineCapacity, row.format, static_cast<unsigned>(word));
      break;
    case kMuteValue:
      FormatText(line, kLineCapacity, row.format,
                 static_cast<int>(source->*row.mute));
      break;
    case kName:
      FormatText(line, kLineCapacity, row.format, row.name);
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

// The temporary file's name: configPath's directory and kTempName.
void FormTempPath(char* tempPath) {
  uint16_t directory = 0;
  for (uint16_t i = 0; configPath[i] != '\0'; ++i) {
    if (configPath[i] == '/' || configPath[i] == '\\') directory = i + 1;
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
