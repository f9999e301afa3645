// What the menu's S and X do with the file and the card: nothing written
// while another program holds the card, and a file that another program
// saved since the menu read it is not overwritten unasked.
#include "driver/menu_save.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "driver/menu_loop.h"
#include "driver/options.h"
#include "hw/ports.h"
#include "mixer/level_encoding.h"
#include "settings/config_change.h"
#include "settings/config_loader.h"
#include "settings/mixer_settings.h"
#include "sim/card_model.h"
#include "tests/support/case_names.h"
#include "tests/support/recording_console.h"
#include "tests/support/recording_ports.h"
#include "tests/support/recording_screen.h"
#include "tests/support/settings_files.h"
#include "ui/control_menu.h"

namespace {

// The menu started on a file of MasterVolume 4; before the first key
// another program (a script's --set) may save MasterVolume 1 over it.
struct SaveCase {
  const char* name;
  bool scriptSaves;
  bool busy;         // another program holds the card for the whole run
  const char* keys;  // the replies: WAVE's 6 where an edit is typed
  int status;
  int fileMaster;    // MasterVolume in the file afterwards
  int fileWave;      // WaveVolume there
  int cardMaster;    // the level the card was last given, 0: untouched
  const char* said;  // in what the run printed, or ""
};

void PrintTo(const SaveCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr char kDropped[] = "The menu's edits are dropped";
constexpr char kBusy[] = "the card is busy";

const SaveCase kSaveCases[] = {
    {"unchanged_file_saves_unasked", false, false, "3sx", 0, 4, 6, 4, ""},
    {"changed_file_overwritten", true, false, "3sox", 0, 4, 6, 4, ""},
    {"changed_file_reloaded", true, false, "3srqx", 0, 1, 4, 1, kDropped},
    {"exit_without_edits_applies_the_file", true, false, "x", 0, 1, 4, 1, ""},
    {"exit_answered_no_applies_the_file", true, false, "3xn", 0, 1, 4, 1, ""},
    {"exit_answered_yes_then_reload", true, false, "3xyrq", 0, 1, 4, 1,
     kDropped},
    {"busy_card_saves_nothing", false, true, "3sqxnq", 1, 4, 4, 0, kBusy},
    {"busy_card_at_the_exit_stays_in_the_menu", false, true, "3xyqxnq", 1, 4, 4,
     0, kBusy},
};

class MenuSave : public testing::TestWithParam<SaveCase> {
 protected:
  void SetUp() override {
    CardReset(&card_);
    ResetRecordingPorts();
    AttachCardToPorts(&card_);
    SBAddr = kSbDefaultBase;
    debugMode = 0;
    ResetRecordingScreen();
    path_ = scratch_.File("dosmixer.cfg");
    snprintf(configPath, kConfigPathCapacity, "%s", path_.c_str());
    WriteWholeFile(path_, "[SoundBlaster]\r\nMasterVolume=4\r\n");
    settings = MixerSettings();
    LoadSettings(&settings);
    NoteConfigFile();
    savedSettings = settings;
  }
  void TearDown() override {
    HoldCardElsewhere(false);
    AttachCardToPorts(nullptr);
  }
  int FileValue(const char* key) {
    MixerSettings read = MixerSettings();
    LoadSettings(&read);
    return std::string(key) == "MasterVolume" ? read.MasterVolume
                                              : read.WaveVolume;
  }
  ScratchDirectory scratch_;
  std::string path_;
  CardState card_;
};

TEST_P(MenuSave, WritesOnlyWithTheCardAndWhatTheUserChose) {
  const SaveCase& c = GetParam();
  if (c.scriptSaves) {
    // Another file renamed into place, as every save makes it.
    WriteWholeFile(path_ + ".new", "[SoundBlaster]\r\nMasterVolume=1\r\n");
    ASSERT_EQ(0, rename((path_ + ".new").c_str(), path_.c_str()));
  }
  HoldCardElsewhere(c.busy);
  ScriptKeys(c.keys);
  ScriptLine("6");
  ResetRecordedOutput();
  BuildControlMenu();
  EXPECT_EQ(c.status, RunMenuLoop());
  std::string printed = TakeRecordedOutput();
  HoldCardElsewhere(false);

  EXPECT_EQ(c.fileMaster, FileValue("MasterVolume"));
  EXPECT_EQ(c.fileWave, FileValue("WaveVolume"));
  uint16_t master = card_.sbRegisters[0x22];
  EXPECT_EQ(c.cardMaster == 0 ? 0 : EncodeSbLevel(c.cardMaster, 8, 0), master);
  EXPECT_NE(std::string::npos, printed.find(c.said)) << printed;
  // Every key was read, each by the question it was meant for (o and r by
  // the question on the file's change): a question too many or too few
  // would read them otherwise.
  EXPECT_EQ(static_cast<int>(std::string(c.keys).size()),
            recordingScreen.keyReads);
  EXPECT_FALSE(recordingScreen.exhausted);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuSave, testing::ValuesIn(kSaveCases),
                         CaseName());

}  // namespace
