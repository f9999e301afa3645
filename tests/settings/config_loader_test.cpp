/*
 * Checks how the settings file becomes the settings structure and the separate globals for the
 * Sound Blaster port and the names. Each test resets those globals, writes the files it needs into
 * a scratch directory, runs LoadSettings and looks at the result. The tables cover values that are
 * accepted, narrowed or forced to 0, and the search for the WSS port, which can go on from the
 * settings file to system.ini.
 */
#include "settings/config_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "base/clib.h"
#include "tests/support/case_names.h"
#include "tests/support/default_settings.h"
#include "tests/support/recording_console.h"
#include "tests/support/settings_files.h"

namespace {

// Every load starts as the program's does, in a scratch directory that also
// serves as the current one (for system.ini).
class ConfigLoader : public testing::Test {
 protected:
  // Points configPath at a name in the scratch directory without creating the file, so a test that
  // never calls WriteConfig loads with no file there.
  void SetUp() override {
    ResetSettingsGlobals();
    CopyText(configPath, scratch_.File("dosmixer.cfg").c_str(),
             kConfigPathCapacity);
  }
  void WriteConfig(const std::string& text) {
    WriteWholeFile(configPath, text);
  }
  // gtest builds a new fixture object for each test, so each one gets a ScratchDirectory of its
  // own.
  ScratchDirectory scratch_;
};

// A missing file is no error: the load returns 0 and the defaults stand. The port and the names
// are checked one by one because they are globals outside MixerSettings.
TEST_F(ConfigLoader, DefaultsWithoutFile) {
  EXPECT_EQ(0, LoadSettings(&settings));
  EXPECT_EQ(DescribeSettings(DefaultSettings()), DescribeSettings(settings));
  EXPECT_EQ(0x220, SBAddr);
  EXPECT_STREQ("", VidName);
  EXPECT_STREQ("", I2S0NAME);
  EXPECT_STREQ("", I2S1NAME);
}

// One value in the file and what the loader makes of it.
struct CheckCase {
  const char* name;
  const char* config;
  uint16_t MixerSettings::*word;  // or null for a mute
  uint8_t MixerSettings::*mute;
  uint16_t expected;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
  *out << c.name;
}

using M = MixerSettings;
// Words are narrowed to 16 bits before the range check, so VidFunc=65537 becomes 1 and passes,
// while 2 is forced to 0. Mutes keep just the low byte: 256 gives 0 and 257 gives 1. Volumes are
// not limited here, and text that is no number gives 0. A key counts only in its own section, so
// Bass under [SoundBlaster] leaves the default 4.
const CheckCase kCheckCases[] = {
    {"VolumeUnchecked", "[SoundBlaster]\nMasterVolume=12\n", &M::MasterVolume,
     nullptr, 12},
    {"VolumeNotANumber", "[SoundBlaster]\nWaveVolume=abc\n", &M::WaveVolume,
     nullptr, 0},
    {"VidFunc2", "[SoundBlaster]\nVidFunc=2\n", &M::VidFunc, nullptr, 0},
    {"VidFunc65537", "[SoundBlaster]\nVidFunc=65537\n", &M::VidFunc, nullptr,
     1},
    {"Xctl0Status5", "[SoundBlaster]\nxctl0Status=5\n", &M::xctl0Status,
     nullptr, 0},
    {"Xctl1Func1", "[SoundBlaster]\nxctl1Func=1\n", &M::xctl1Func, nullptr, 1},
    {"ToneCircuit2", "[QB27BRT40]\nxcToneCircuit=2\n", &M::xcToneCircuit,
     nullptr, 0},
    {"I2S0Mode3", "[I2S]\nI2S0Mode=3\n", &M::I2S0Mode, nullptr, 3},
    {"I2S1Mode4", "[I2S]\nI2S1Mode=4\n", &M::I2S1Mode, nullptr, 0},
    {"SampleRate", "[I2S]\nI2S1SampleRate=48000\n", &M::I2S1SampleRate, nullptr,
     48000},
    {"Mute256", "[SoundBlaster]\nMasterMute=256\n", nullptr, &M::MasterMute, 0},
    {"Mute257", "[I2S]\nI2S1Mute=257\n", nullptr, &M::I2S1Mute, 1},
    {"AnalogReadAsHex", "[SoundBlaster]\nAnalogVolumeFunc=10\n",
     &M::AnalogVolumeFunc, nullptr, 0x10},
    {"WssPortHex", "[Addr]\nSSAddr=530\n", &M::SSAddr, nullptr, 0x530},
    {"BassInToneSection", "[QB27BRT40]\nBass=9\n", &M::Bass, nullptr, 9},
    {"BassNotInOtherSection", "[SoundBlaster]\nBass=9\n", &M::Bass, nullptr, 4},
};

class ConfigLoaderCheck : public ConfigLoader,
                          public testing::WithParamInterface<CheckCase> {};

// Each case sets one of the two member pointers, and the null word pointer selects the mute. Both
// fields widen to int for the comparison.
TEST_P(ConfigLoaderCheck, LoadsOrForces) {
  const CheckCase& c = GetParam();
  WriteConfig(c.config);
  LoadSettings(&settings);
  EXPECT_EQ(c.expected,
            c.word != nullptr ? settings.*c.word : settings.*c.mute);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigLoaderCheck,
                         testing::ValuesIn(kCheckCases), CaseName());

// A 0 in the file is taken as it is, unlike a 0 for SSAddr, which sends the loader on to
// system.ini. A file without the key leaves 0x220.
TEST_F(ConfigLoader, SoundBlasterPort) {
  const struct {
    const char* config;
    uint16_t expected;
  } kCases[] = {
      {"[Addr]\nSBAddr=240\n", 0x240},
      {"[Addr]\nSBAddr=0\n", 0},
      {"[Addr]\nSSAddr=530\n", 0x220},
  };
  for (const auto& c : kCases) {
    // Without this the last case, which has no SBAddr key, would start from the 0 that the case
    // before it loaded.
    SBAddr = 0x220;
    WriteConfig(c.config);
    LoadSettings(&settings);
    EXPECT_EQ(c.expected, SBAddr) << c.config;
  }
}

// VidName is turned to upper case, while I2S0NAME keeps its case and even its quotation marks. The
// ten-letter name is too long and is not shortened to fit.
TEST_F(ConfigLoader, Names) {
  WriteConfig(
      "[SoundBlaster]\nVidName=tvtuner12\n[I2S]\nI2S0NAME=\"Dock\"\n"
      "I2S1NAME=abcdefghij\n");
  // A marker in place of the empty default shows that the overlong name leaves the old text alone
  // instead of clearing it.
  CopyText(I2S1NAME, "KEPT", kNameCapacity);
  LoadSettings(&settings);
  EXPECT_STREQ("TVTUNER12", VidName);
  EXPECT_STREQ("\"Dock\"", I2S0NAME);
  EXPECT_STREQ("KEPT", I2S1NAME);
}

// The WSS port: the file's own, else system.ini's (decimal), else 0.
struct WssCase {
  const char* name;
  const char* config;     // null: no dosmixer.cfg
  const char* systemIni;  // null: no system.ini
  uint16_t expected;
};

void PrintTo(const WssCase& c, std::ostream* out) {
  *out << c.name;
}

// The driver's address is decimal: 1328 is 0x530, the same port that SSAddr=530 gives in the
// settings file, where it is read as hex.
const char kDriverSection[] = "[QBRVESTA.DRV]\nIOADDRESS=1328\n";

// FileWins cannot tell the two sources apart by value, since both give 0x530. The last three cases
// need the right section and the right key, and a missing system.ini simply gives 0.
const WssCase kWssCases[] = {
    {"FromSystemIni", nullptr, kDriverSection, 1328},
    {"ZeroInFileAsksSystemIni", "[Addr]\nSSAddr=0\n", kDriverSection, 1328},
    {"FileWins", "[Addr]\nSSAddr=530\n", kDriverSection, 0x530},
    {"SectionWithoutKey", nullptr, "[QBRVESTA.DRV]\nIRQ=7\n", 0},
    {"WithoutSection", nullptr, "[boot]\nIOADDRESS=1328\n", 0},
    {"NoSystemIni", nullptr, nullptr, 0},
};

class ConfigLoaderWss : public ConfigLoader,
                        public testing::WithParamInterface<WssCase> {};

// Null leaves that file uncreated, which is different from an empty one. Both files must be in
// place before LoadSettings, as the port is looked up during the load.
TEST_P(ConfigLoaderWss, PortFound) {
  const WssCase& c = GetParam();
  if (c.config != nullptr) WriteConfig(c.config);
  // The bare name: system.ini comes from the current directory.
  if (c.systemIni != nullptr) WriteWholeFile("system.ini", c.systemIni);
  LoadSettings(&settings);
  EXPECT_EQ(c.expected, settings.SSAddr);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigLoaderWss, testing::ValuesIn(kWssCases),
                         CaseName());

}  // namespace
