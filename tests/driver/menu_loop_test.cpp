#include "driver/menu_loop.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "driver/options.h"
#include "hw/ports.h"
#include "mixer/level_encoding.h"
#include "settings/config_loader.h"
#include "settings/mixer_settings.h"
#include "sim/card_model.h"
#include "tests/support/case_names.h"
#include "tests/support/recording_console.h"
#include "tests/support/recording_ports.h"
#include "tests/support/recording_screen.h"
#include "ui/control_menu.h"
#include "ui/text_output.h"

namespace {

// The menu over the recording screen and the simulated card; the file goes
// to a temporary place.
class MenuLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CardReset(&card_);
    ResetRecordingPorts();
    AttachCardToPorts(&card_);
    SBAddr = kSbDefaultBase;
    debugMode = 0;
    ResetRecordedOutput();
    // A name of this process's own: CTest runs the cases side by side. And
    // one for each case: a save goes only over the file that the process
    // last saved under a name, and each case starts with none.
    static int caseNumber = 0;
    path_ = testing::TempDir() + "menu_loop_test." + std::to_string(getpid()) +
            "." + std::to_string(++caseNumber) + ".cfg";
    std::remove(path_.c_str());
    snprintf(configPath, kConfigPathCapacity, "%s", path_.c_str());
    ResetRecordingScreen();
    settings = MixerSettings();
    settings.WaveVolume = 4;
    settings.MasterVolume = 6;
    savedSettings = settings;
  }
  void TearDown() override {
    AttachCardToPorts(nullptr);
    chmod(path_.c_str(), 0644);
    std::remove(path_.c_str());
    EXPECT_FALSE(recordingScreen.exhausted);
  }
  bool FileWritten() {
    FILE* file = std::fopen(path_.c_str(), "rb");
    if (file != nullptr) std::fclose(file);
    return file != nullptr;
  }
  bool Asked() {
    for (int row = 0; row < kRecordedRows; ++row) {
      if (RecordedRow(row).find("Do you want") != std::string::npos) {
        return true;
      }
    }
    return false;
  }
  int Run() {
    BuildControlMenu();
    return RunMenuLoop();
  }
  // The WAVE level that the card was last given, mixer register 0x04.
  uint16_t CardWaveLevel() { return card_.sbRegisters[0x04]; }
  static uint16_t WaveLevel(uint16_t volume) {
    return EncodeSbLevel(volume, 0, 0);
  }
  std::string path_;
  CardState card_;
};

TEST_F(MenuLoopTest, DrawsSevenControlsWithoutAWssPort) {
  ScriptKeys("x");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(promptRowOffset, 13);
  const char* rows[] = {
      "",
      "",
      "",
      "    DOS Mixer Setup Utility Version 9.03",
      "    for Quillon Brimtone 80QR Adapter",
      "",
      "      1. Set the Master Volume   = 6",
      "      2. Set the Master Mute     = 0",
      "      3. Set the WAVE Volume     = 4",
      "      4. Set the OPL3 Volume     = 0",
      "      5. Set the CD Volume       = 0",
      "      6. Set the LINE-IN Volume  = 0",
      "      7. Set the MIC-IN Volume   = 0",
      "      S. Save changes now",
      "      X. Exit",
      "",
      "      Enter the index:",
      "",
  };
  for (int row = 0; row < 18; ++row) EXPECT_EQ(RecordedRow(row), rows[row]);
  // The prompt row and the editor's line below it.
  EXPECT_EQ(recordingScreen.reservedRows, 18);
  EXPECT_EQ(RecordedAttribute(3, 4), 14);
  EXPECT_EQ(RecordedAttribute(4, 4), 14);
  EXPECT_EQ(RecordedAttribute(6, 35), 15);
  EXPECT_EQ(RecordedAttribute(16, 22), 15);
  EXPECT_EQ(recordingScreen.cursorRow, 16);
  EXPECT_EQ(recordingScreen.cursorColumn, 22);
}

TEST_F(MenuLoopTest, KeysThatMeanNothingOnlyRedraw) {
  ScriptKeys(std::string("0G\r\x1b\0H9", 7) + "x");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(recordingScreen.clears, 8);
  EXPECT_EQ(RecordedRow(16), "      Enter the index:");
}

// The WAVE volume edited from 4 to 6, and the menu left: what the record,
// the card, the snapshot and the file hold then.
struct LeaveCase {
  const char* name;
  const char* keys;
  const char* replies[2];  // the lines typed, up to two
  bool asked;              // the exit question was put
  uint16_t volume;         // the record's WAVE volume, and the card's
  uint16_t savedVolume;    // the snapshot that the exit question compares
  bool written;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
  *out << c.name;
}

const LeaveCase kLeaveCases[] = {
    {"an_edit_set_back_counts_as_no_change",
     "33x",
     {"6", "4"},
     false,
     4,
     4,
     false},
    {"exit_answered_no_restores_the_snapshot",
     "3xqn",
     {"6"},
     true,
     4,
     4,
     false},
    {"exit_answered_yes_saves_the_edit", "3Xy", {"6"}, true, 6, 4, true},
    {"save_then_exit_asks_nothing", "3sx", {"6"}, false, 6, 6, true},
};

class MenuLeaveTest : public MenuLoopTest,
                      public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(MenuLeaveTest, LeavesTheRecordTheCardAndTheFile) {
  const LeaveCase& c = GetParam();
  ScriptKeys(c.keys);
  for (const char* reply : c.replies) {
    if (reply != nullptr) ScriptLine(reply);
  }
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Asked(), c.asked);
  EXPECT_EQ(settings.WaveVolume, c.volume);
  EXPECT_EQ(CardWaveLevel(), WaveLevel(c.volume));
  EXPECT_EQ(savedSettings.WaveVolume, c.savedVolume);
  EXPECT_EQ(FileWritten(), c.written);
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuLeaveTest, ::testing::ValuesIn(kLeaveCases),
                         CaseName());

TEST_F(MenuLoopTest, HardwareControlOwnsTheMasterVolumeKey) {
  settings.AnalogVolumeFunc = 1;
  savedSettings = settings;
  ScriptKeys("1x");
  ScriptLine("2");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(recordingScreen.lines.size(), 1u);
  EXPECT_EQ(settings.MasterVolume, 6);
  recordingScreen.lines.clear();
}

TEST_F(MenuLoopTest, TheHardwareControlNeverCountsAsAnEdit) {
  CardSetKnobLevel(&card_, 5);
  settings.SSAddr = kCardDefaultWssBase;
  settings.AnalogVolumeFunc = 1;
  savedSettings = settings;
  ScriptKeys("x");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(settings.MasterVolume, 5);
  EXPECT_EQ(RecordedRow(5), std::string(35, ' ') + "5");
  EXPECT_FALSE(Asked());
  EXPECT_FALSE(FileWritten());
}

TEST_F(MenuLoopTest, FifteenControlsKeepBothPromptLinesOnTheScreen) {
  settings.SSAddr = 0x530;
  settings.I2S0Mode = settings.I2S1Mode = settings.xctl0Func = 1;
  settings.xcToneCircuit = 1;
  savedSettings = settings;
  ScriptKeys("fxy");
  ScriptLine("12");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(promptRowOffset, 21);
  EXPECT_EQ(settings.Treble, 12);
  EXPECT_EQ(recordingScreen.outsideWrites, 0);
  EXPECT_EQ(recordingScreen.reservedRows, 25);
  EXPECT_EQ(RecordedRow(24),
            "      Do you want to save the modifications (Y/N) ?");
}

// What S prints stays until a key, which is taken whole: the extended key
// 0, '3' after each message must not open the WAVE control. A save that
// failed takes no snapshot, so X asks, and the end status says so. A busy
// card leaves the file and the card alone and the edit unsaved; at the
// exit, answered N, it is still busy, which the exit's own message and
// status say.
struct KeptCase {
  const char* name;
  void (*prepare)(const std::string& path);
  const char* printed;   // a part of what S printed
  bool saved;            // the snapshot was taken
  const char* exitKeys;  // after X: the answer, the key for its messages
  int status;
};

void PrintTo(const KeptCase& c, std::ostream* out) {
  *out << c.name;
}

const KeptCase kKeptCases[] = {
    {"a_read_only_file",
     [](const std::string& path) {
       std::FILE* file = std::fopen(path.c_str(), "w");
       std::fclose(file);
       chmod(path.c_str(), 0444);
     },
     "Error, Can't open configuration file", false, "n", 1},
    {"a_missing_folder",
     [](const std::string&) {
       snprintf(configPath, kConfigPathCapacity, "%s",
                (testing::TempDir() + "no-such-folder/dosmixer.cfg").c_str());
     },
     "Error, Can't open configuration file", false, "n", 1},
    {"the_debug_dump", [](const std::string&) { debugMode = 1; },
     "SB index22h=", true, "q", 0},
    {"a_busy_card", [](const std::string&) { HoldCardElsewhere(true); },
     "the card is busy", false, "nq", 1},
};

class KeptMessageTest : public MenuLoopTest,
                        public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptMessageTest, StayUntilAKeyAndASaveThatFailedKeepsTheEdits) {
  const KeptCase& c = GetParam();
  c.prepare(path_);
  ScriptKeys(std::string("3s\0\x33x", 5) + c.exitKeys);
  ScriptLine("6");
  EXPECT_EQ(Run(), c.status);
  EXPECT_NE(TakeRecordedOutput().find(c.printed), std::string::npos);
  EXPECT_EQ(Asked(), !c.saved);
  EXPECT_EQ(savedSettings.WaveVolume, c.saved ? 6 : 4);
  HoldCardElsewhere(false);
}

INSTANTIATE_TEST_SUITE_P(Messages, KeptMessageTest,
                         ::testing::ValuesIn(kKeptCases), CaseName());

TEST_F(MenuLoopTest, AQuietSaveWaitsForNoKey) {
  ScriptKeys("3sx");
  ScriptLine("6");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(recordingScreen.keyReads, 3);
}

// Keys from a file (a DOS key file) are all meant for the menu and its
// questions: what S printed waits for none of them, and no line asks for
// one.
TEST_F(MenuLoopTest, KeysFromAFileGoOnPastTheMessages) {
  debugMode = 1;
  recordingScreen.keysFromFile = true;
  ScriptKeys("3s3xy");
  ScriptLine("6");
  ScriptLine("2");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(recordingScreen.keyReads, 5);
  for (int row = 0; row < kRecordedRows; ++row) {
    EXPECT_EQ(RecordedRow(row).find("Press any key"), std::string::npos);
  }
  LoadSettings(&settings);
  EXPECT_EQ(settings.WaveVolume, 2);
}

// Nothing clears the screen after the exit: its line stays under the
// messages, the row below the prompt's cursor.
TEST_F(MenuLoopTest, TheExitsMessagesWaitForAKeyToLeave) {
  debugMode = 1;
  ScriptKeys("xq");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(RecordedRow(17), "Press any key to leave the menu.");
  EXPECT_EQ(RecordedAttribute(17, 0), 14);
}

// An exit that saves: its own failure gives the status too.
TEST_F(MenuLoopTest, AFailedSaveAtTheExitEndsWithStatusOne) {
  std::FILE* file = std::fopen(path_.c_str(), "w");
  std::fclose(file);
  chmod(path_.c_str(), 0444);
  ScriptKeys("3xyq");
  ScriptLine("6");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(CardWaveLevel(), WaveLevel(6));
}

// The volume poll skips a reading while another process holds the card.
TEST_F(MenuLoopTest, TheVolumePollSkipsABusyCard) {
  CardSetKnobLevel(&card_, 5);
  settings.SSAddr = kCardDefaultWssBase;
  settings.AnalogVolumeFunc = 1;
  savedSettings = settings;
  HoldCardElsewhere(true);
  ScriptKeys("xq");  // q: after the exit's word that the card is busy
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(settings.MasterVolume, 6);
  EXPECT_EQ(RecordedRow(5), "");
  HoldCardElsewhere(false);
}

}  // namespace
