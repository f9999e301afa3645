#include "settings/config_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "base/clib.h"
#include "tests/support/case_names.h"
#include "tests/support/failing_file_writes.h"
#include "tests/support/recording_console.h"
#include "tests/support/settings_files.h"

namespace {

const std::string kWrittenFixture =
    std::string(MIXER_FIXTURES) + "/settings/written.cfg";

// The record of the fixture: distinct values, signed words from 32768 up,
// mutes and rates above the signed range, a full and an empty name.
void FillFixtureSettings() {
  // A reference to the global record, so these assignments change what the tests pass to
  // SaveSettings. The port and the three names are separate globals and are filled apart from it.
  MixerSettings& s = settings;
  s = MixerSettings();
  SBAddr = 0x220;
  s.SSAddr = 0x530;
  s.AnalogVolumeFunc = 1;
  s.MasterVolume = 8, s.MasterBalance = 0, s.MasterMute = 1;
  s.WaveVolume = 6, s.WaveBalance = 16, s.WaveMute = 255;
  s.Opl3Volume = 32768, s.Opl3Balance = 7, s.Opl3Mute = 0;
  s.Aux1Volume = 3, s.Aux1Balance = 9, s.Aux1Mute = 2;
  s.LineinVolume = 2, s.LineinBalance = 10, s.LineinMute = 3;
  s.MicinVolume = 5, s.MicinBalance = 11, s.MicinMute = 4;
  s.Mpu401Volume = 1, s.Mpu401Balance = 12, s.Mpu401Mute = 5;
  s.VidVolume = 65535, s.VidBalance = 13, s.VidMute = 6;
  s.VidFunc = 1, s.DDDVolume = 7;
  s.xctl0Func = 1, s.xctl1Func = 0, s.xctl0Status = 1, s.xctl1Status = 0;
  s.I2S0Volume = 8, s.I2S1Volume = 0, s.I2S0Mode = 2, s.I2S1Mode = 3;
  s.I2S0SampleRate = 44100, s.I2S1SampleRate = 65535;
  s.I2S0Balance = 14, s.I2S0Mute = 7, s.I2S1Balance = 15, s.I2S1Mute = 8;
  s.Bass = 12, s.Treble = 0, s.xcToneCircuit = 1;
  CopyText(VidName, "TV TUNER9", kNameCapacity);
  CopyText(I2S0NAME, "", kNameCapacity);
  CopyText(I2S1NAME, "\"Ab\"", kNameCapacity);
}

class ConfigWriter : public testing::Test {
 protected:
  void SetUp() override {
    path_ = scratch_.File("dosmixer.cfg");
    // SaveSettings receives only the record, so the destination reaches it through this global.
    CopyText(configPath, path_.c_str(), kConfigPathCapacity);
    FillFixtureSettings();
  }
  void TearDown() override {
    // The counters are globals and outlive a test. The folder sync test relies on this reset, as
    // it never turns its own counter off.
    writeBytesBeforeFailure = -1;
    syncsBeforeFailure = -1;
  }
  // As a member, the directory exists before SetUp runs and is removed only after TearDown.
  ScratchDirectory scratch_;
  std::string path_;
};

TEST_F(ConfigWriter, WritesTheWholeFormat) {
  WriteWholeFile(path_, "[Old]\nKey=1\n");
  EXPECT_EQ(0, SaveSettings(&settings));
  EXPECT_EQ(ReadWholeFile(kWrittenFixture), ReadWholeFile(path_));
  // A finished save must leave no temporary file beside the new one.
  EXPECT_EQ("(missing)", ReadWholeFile(scratch_.File("dosmixer.tmp")));
}

TEST_F(ConfigWriter, KeepsTheOldFilesPermissions) {
  // A usual umask of 022 would turn a new file's 0664 into 0644, so this mode shows that the old
  // bits are carried over and not just left to file creation.
  for (mode_t mode : {0600, 0640, 0664}) {
    WriteWholeFile(path_, "[Old]\n");
    ASSERT_EQ(0, chmod(path_.c_str(), mode));
    EXPECT_EQ(0, SaveSettings(&settings));
    struct stat info;
    ASSERT_EQ(0, stat(path_.c_str(), &info));
    // The mask drops the file type bits from st_mode: 0100640 becomes 0640.
    EXPECT_EQ(mode, info.st_mode & 07777);
  }
}

TEST_F(ConfigWriter, LoadGivesBackEveryField) {
  // Values the format carries unchanged: signed words below 32768.
  settings.Opl3Volume = 5;
  settings.VidVolume = 32767;
  // Nine capitals fill the name and come back unchanged, whereas lower case outside quotes would
  // be loaded as capitals.
  CopyText(I2S0NAME, "ABCDEFGHI", kNameCapacity);
  MixerSettings written = settings;
  uint16_t writtenPort = 0x2A0;
  SBAddr = writtenPort;
  ASSERT_EQ(0, SaveSettings(&settings));

  ResetSettingsGlobals();
  // A third port, neither the default 0x220 nor the saved 0x2A0, so a match afterwards can only
  // come from the file.
  SBAddr = 0x330;
  LoadSettings(&settings);
  EXPECT_EQ(DescribeSettings(written), DescribeSettings(settings));
  EXPECT_EQ(writtenPort, SBAddr);
  EXPECT_STREQ("TV TUNER9", VidName);
  EXPECT_STREQ("ABCDEFGHI", I2S0NAME);
  EXPECT_STREQ("\"Ab\"", I2S1NAME);
}

// Every row's line is what the text formatter prints for its format, at
// the edges of each: one digit and two, the signed words' turn at 32768,
// the hex digits, the largest word, and names empty, spaced and full.
TEST(SettingLine, PrintsAsTheTextFormatterWould) {
  static const uint16_t kNumbers[] = {
      0, 1, 9, 10, 15, 16, 255, 4096, 32767, 32768, 32769, 44100, 65534, 65535};
  static const char* const kNameTexts[] = {"", "A b", "\"Ab\"", "TV TUNER9"};
  const uint16_t keptPort = SBAddr;
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    const SettingRow& row = kSettingRows[i];
    bool name = row.width == kWidthName;
    size_t count = name ? sizeof kNameTexts / sizeof kNameTexts[0]
                        : sizeof kNumbers / sizeof kNumbers[0];
    for (size_t k = 0; k < count; ++k) {
      MixerSettings record = MixerSettings();
      char expected[kSettingLineCapacity];
      if (name) {
        CopyText(kNames[row.field], kNameTexts[k], kNameCapacity);
        snprintf(expected, sizeof expected, "%s=%s\n", row.key, kNameTexts[k]);
      } else {
        StoreSettingNumber(row, &record, kNumbers[k]);
        uint16_t n = ReadSettingNumber(row, &record);  // a byte keeps 8 bits
        switch (row.format) {
          case kWriteSigned:
            snprintf(expected, sizeof expected, "%s=%d\n", row.key,
                     static_cast<int>(static_cast<int16_t>(n)));
            break;
          case kWriteHex:
            snprintf(expected, sizeof expected, "%s=%x\n", row.key, n);
            break;
          default:
            snprintf(expected, sizeof expected, "%s=%u\n", row.key, n);
            break;
        }
      }
      char line[kSettingLineCapacity];
      FormatSettingLine(row, &record, line);
      EXPECT_STREQ(expected, line) << row.key << " #" << k;
    }
  }
  SBAddr = keptPort;
  FillFixtureSettings();
}

// The old file must survive every failed save, byte for byte.
struct FaultCase {
  const char* name;
  bool writeProtect;   // chmod 0444 on dosmixer.cfg
  int failAfter;       // bytes written before a write fails, or -1
  bool noDirectory;    // configPath names a directory that is not there
  int syncsBefore;     // syncs made before one fails, or -1
  const char* format;  // the message, with configPath for %s
  bool modeFails;      // the new file's mode does not take
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// shown as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << c.name;
}

const char kOpenError[] =
    "\r\nError, Can't open configuration file \"%s\" for writing!\n\r";
const char kWriteError[] =
    "\r\nError, Can't write configuration file \"%s\"!\n\r";

const FaultCase kFaultCases[] = {
    {"WriteProtected", true, -1, false, -1, kOpenError, false},
    {"WriteFailsMidway", false, 300, false, -1, kWriteError, false},
    {"FirstWriteFails", false, 0, false, -1, kWriteError, false},
    {"TempNotCreated", false, -1, true, -1, kOpenError, false},
    {"FileSyncFails", false, -1, false, 0, kWriteError, false},
    {"ModeNotTaken", false, -1, false, -1, kWriteError, true},
};

class ConfigWriterFault : public ConfigWriter,
                          public testing::WithParamInterface<FaultCase> {};

TEST_P(ConfigWriterFault, KeepsTheOldFile) {
  const FaultCase& c = GetParam();
  const std::string old = "[Addr]\r\nSSAddr=220\r\n";
  WriteWholeFile(path_, old);
  if (c.writeProtect) {
    ASSERT_EQ(0, chmod(path_.c_str(), 0444));
  }
  if (c.noDirectory) {
    CopyText(configPath, scratch_.File("gone/dosmixer.cfg").c_str(),
             kConfigPathCapacity);
  }
  writeBytesBeforeFailure = c.failAfter;
  syncsBeforeFailure = c.syncsBefore;
  modeChangesFail = c.modeFails;

  ResetRecordedOutput();
  EXPECT_EQ(1, SaveSettings(&settings));
  std::string printed = TakeRecordedOutput();
  writeBytesBeforeFailure = -1;
  syncsBeforeFailure = -1;
  modeChangesFail = false;

  std::vector<char> expected(kConfigPathCapacity + 80);
  FormatText(expected.data(), static_cast<uint16_t>(expected.size()), c.format,
             configPath);
  EXPECT_EQ(expected.data(), printed);
  EXPECT_EQ(old, ReadWholeFile(path_));
  EXPECT_EQ("(missing)", ReadWholeFile(scratch_.File("dosmixer.tmp")));
  EXPECT_EQ(0, system("! ls -A | grep -q '^\\.dosmixer\\.cfg\\.'"))
      << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigWriterFault,
                         testing::ValuesIn(kFaultCases), CaseName());

// The file is in place once renamed; a folder that fails to sync after the
// rename only puts its record at risk, and the save counts as done.
TEST_F(ConfigWriter, AFailedFolderSyncStillSaves) {
  WriteWholeFile(path_, "[Old]\r\n");
  syncsBeforeFailure = 1;  // the file's sync, then the folder's fails
  ResetRecordedOutput();
  EXPECT_EQ(0, SaveSettings(&settings));
  // This message has 105 fixed characters, hence more room than the fault test needs.
  std::vector<char> expected(kConfigPathCapacity + 120);
  FormatText(expected.data(), static_cast<uint16_t>(expected.size()),
             "\r\nWarning, configuration file \"%s\" is saved, but the "
             "folder's record of it may not have reached the disk!\n\r",
             configPath);
  EXPECT_EQ(expected.data(), TakeRecordedOutput());
  EXPECT_EQ(ReadWholeFile(kWrittenFixture), ReadWholeFile(path_));
}

}  // namespace
