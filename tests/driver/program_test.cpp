#include "driver/program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/clib.h"
#include "driver/options.h"
#include "driver/wss_question.h"
#include "mixer/apply_settings.h"
#include "sim/card_model.h"
#include "tests/support/recording_console.h"
#include "tests/support/recording_ports.h"
#include "tests/support/recording_screen.h"
#include "tests/support/settings_files.h"
#include "ui/control_menu.h"

namespace {

// Runs the program from a scratch directory, as a user would start it
// there, with a fresh screen, port trace and start-up state.
class Program : public testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsGlobals();
    savedSettings = MixerSettings();
    autoMode = debugMode = 0;
    ResetRecordingScreen();
    ResetRecordingPorts();
  }
  void WriteConfig(const std::string& text) {
    WriteWholeFile(scratch_.File("dosmixer.cfg"), text);
  }
  int Run(std::vector<std::string> words) {
    words.insert(words.begin(), scratch_.File("27brt40t"));
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);
    ResetRecordedOutput();
    int status = ProgramMain(static_cast<int>(words.size()), argv.data());
    printed_ = TakeRecordedOutput();
    return status;
  }
  ScratchDirectory scratch_;
  std::string printed_;
};

// The help way ends before anything is applied or saved, whatever else the
// command line asks for.
TEST_F(Program, HelpPrintsTheEightLines) {
  const std::string expected =
      ReadWholeFile(std::string(MIXER_FIXTURES) + "/driver/help.txt");
  const std::vector<std::vector<std::string>> kCommandLines = {
      {"/HELP"}, {"/?"}, {"/help"}, {"/AUTO", "/?"}, {"/SB:240", "/HELP"}};
  for (const std::vector<std::string>& words : kCommandLines) {
    EXPECT_EQ(0, Run(words));
    EXPECT_EQ(expected, printed_) << words[0];
    EXPECT_EQ(0u, PortAccessCount()) << words[0];
    EXPECT_EQ(0, recordingScreen.clears) << words[0];
    EXPECT_EQ("(missing)", ReadWholeFile(scratch_.File("dosmixer.cfg")));
  }
}

TEST_F(Program, AutoAppliesAndEnds) {
  AttachPowerOnCard()->sbBase = 0x240;
  EXPECT_EQ(0, Run({"/auto", "/SB:240"}));
  EXPECT_GT(CountAccesses(kOutByte, 0x244), 0u);
  EXPECT_EQ(0, recordingScreen.clears);
  EXPECT_EQ(0, recordingScreen.keyReads);
}

// /AUTO's status tells a batch file whether the card took the settings.
struct AutoStatusCase {
  const char* name;
  const char* config;
  uint8_t sbPresent;
  uint8_t codecReady;
  int status;
  const char* error;  // the line that says why, or null
};

TEST_F(Program, AutoStatusIsOneWhenTheApplyPrintedAnError) {
  const AutoStatusCase kCases[] = {
      {"card answers", "[Addr]\nSSAddr=530\n", 1, kCodecReadyAlways, 0,
       nullptr},
      {"no codec port", "", 1, kCodecReadyNever, 0, nullptr},
      {"no SB port", "[Addr]\nSBAddr=0\n", 1, kCodecReadyAlways, 1,
       "Error, Sound Blaster I/O address not known!"},
      {"read-back fails", "", 0, kCodecReadyAlways, 1,
       "Error, SB hardware may not exist at I/O port 220"},
      {"codec never ready", "[Addr]\nSSAddr=530\n", 1, kCodecReadyNever, 1,
       "Error, WSS registers not ready!"},
  };
  for (const AutoStatusCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetSettingsGlobals();
    toneInitPending = 1;
    WriteConfig(c.config);
    CardState* card = AttachPowerOnCard();
    card->sbPresent = c.sbPresent;
    card->codecReady = c.codecReady;
    EXPECT_EQ(c.status, Run({"/AUTO"}));
    if (c.error != nullptr) {
      EXPECT_NE(std::string::npos, printed_.find(c.error)) << printed_;
    } else {
      EXPECT_EQ(std::string::npos, printed_.find("Error")) << printed_;
    }
  }
}

struct NamedFileCase {
  const char* name;
  bool named;   // the platform's --config
  bool exists;  // the named file is there at the start
  std::vector<std::string> words;
  int status;
  bool touchesCard;
  bool existsAfter;
};

// A settings file that the user named must be there for /AUTO, which would
// otherwise set the card to the defaults; the menu starts without it, and
// S creates it. The file beside the program keeps the DOS way: defaults.
TEST_F(Program, NamedSettingsFileMustBeThereForAuto) {
  const NamedFileCase kCases[] = {
      {"named and missing, auto", true, false, {"/AUTO"}, 1, false, false},
      {"named and there, auto", true, true, {"/AUTO"}, 0, true, true},
      {"beside the program, missing", false, false, {"/AUTO"}, 0, true, false},
      {"named and missing, help",
       true,
       false,
       {"/AUTO", "/?"},
       0,
       false,
       false},
      {"named and missing, menu saves",
       true,
       false,
       {"/WSS:530"},
       0,
       true,
       true},
  };
  for (const NamedFileCase& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::string named = scratch_.File("named.cfg");
    unlink(named.c_str());
    if (c.exists) WriteWholeFile(named, "[SoundBlaster]\r\nWaveVolume=6\r\n");
    configFileOverride = c.named ? named.c_str() : nullptr;
    configFileNamed = c.named;
    AttachPowerOnCard();
    ScriptKeys("SX");
    EXPECT_EQ(c.status, Run(c.words));
    configFileOverride = nullptr;
    configFileNamed = false;
    EXPECT_EQ(c.touchesCard, PortAccessCount() > 0u);
    EXPECT_EQ(c.touchesCard, !ClaimedPortBlocks().empty());
    if (c.status == 1) {
      EXPECT_EQ("Error, Can't read configuration file \"" + named + "\"!\n\r",
                printed_);
    }
    EXPECT_EQ(c.existsAfter, ReadWholeFile(named) != "(missing)");
  }
}

// The hardware volume is set up first, and only when a codec is known.
TEST_F(Program, AutoWithHardwareVolume) {
  WriteConfig("[SoundBlaster]\nAnalogVolumeFunc=1\n");
  CardState* card = AttachPowerOnCard();
  EXPECT_EQ(0, Run({"/AUTO"}));
  for (const PortAccess& access : RecordedAccesses()) {
    EXPECT_GE(access.port, 4) << "the codec at port 0";
  }

  ResetRecordingPorts();
  AttachCardToPorts(card);
  EXPECT_EQ(0, Run({"/AUTO", "/WSS:530"}));
  std::vector<PortAccess> trace = RecordedAccesses();
  ASSERT_FALSE(trace.empty());
  EXPECT_GE(trace[0].port, 0x530);
  EXPECT_LE(trace[0].port, 0x533);
}

struct ClaimCase {
  const char* name;
  const char* config;
  std::vector<std::string> words;
  const char* reply;  // the WSS question's, or null
  std::vector<PortBlockClaim> claims;
};

// Each block is claimed as soon as its port is known, before its first
// access, and the end of the claims (0+0) follows the last one before any
// access; help claims nothing.
TEST_F(Program, ClaimsEachBlockBeforeItsFirstAccess) {
  const PortBlockClaim kEnd = {0, 0, 0};
  const ClaimCase kCases[] = {
      {"help", "", {"/SB:240", "/HELP"}, nullptr, {}},
      {"auto", "", {"/AUTO"}, nullptr, {{0x220, 16, 0}, kEnd}},
      {"auto, both ports",
       "[Addr]\nSSAddr=534\n",
       {"/AUTO", "/SB:240"},
       nullptr,
       {{0x240, 16, 0}, {0x534, 8, 0}, kEnd}},
      {"auto, volume control",
       "[SoundBlaster]\nAnalogVolumeFunc=1\n",
       {"/AUTO", "/WSS:530"},
       nullptr,
       {{0x220, 16, 0}, {0x530, 8, 0}, kEnd}},
      {"menu, port known",
       "[Addr]\nSSAddr=530\n",
       {},
       nullptr,
       {{0x220, 16, 0}, {0x530, 8, 0}, kEnd}},
      {"question", "", {}, "530", {{0x220, 16, 0}, {0x530, 8, 0}, kEnd}},
      {"question, no port", "", {}, "12", {{0x220, 16, 0}, kEnd}},
  };
  for (const ClaimCase& c : kCases) {
    SetUp();
    WriteConfig(c.config);
    if (c.reply != nullptr) ScriptLine(c.reply);
    ScriptKeys("Xq");  // q: after the messages of an apply that finds no card
    Run(c.words);
    std::vector<PortBlockClaim> claims = ClaimedPortBlocks();
    EXPECT_EQ(c.claims, claims) << c.name;
    for (const PortAccess& access : RecordedAccesses()) {
      bool inside = false;
      for (const PortBlockClaim& claim : claims) {
        inside = inside || (access.port >= claim.base &&
                            access.port < claim.base + claim.count);
      }
      EXPECT_TRUE(inside) << c.name << ": port " << std::hex << access.port;
    }
  }
}

// Every access to the card, in every way that reaches it, is made with the
// card locked, and every lock is given back.
TEST_F(Program, TouchesTheCardOnlyWhileLocked) {
  const std::vector<std::string> kWords[] = {
      {"/AUTO"}, {"/AUTO", "/DEBUG"}, {}};
  for (const std::vector<std::string>& words : kWords) {
    SetUp();
    WriteConfig("[Addr]\nSSAddr=530\n[SoundBlaster]\nAnalogVolumeFunc=1\n");
    ScriptKeys("3s3Xy");  // an edit, a save, an edit, the exit with a save
    ScriptLine("6");
    ScriptLine("5");
    Run(words);
    EXPECT_GT(PortAccessCount(), 0u);
    EXPECT_EQ(0u, AccessesWithoutLock()) << words.size();
    EXPECT_EQ(0, CardLockDepth()) << words.size();
  }
}

// Another program saves whenever it has the card: the file changes as this
// run takes the card and again as it gives it back. The run reads the file
// as it stood while it held the card, in each way that loads it.
std::string changingFile;

void ChangeFileAtLockTurns(bool locked) {
  WriteWholeFile(changingFile, locked ? "[Addr]\nSSAddr=530\n[SoundBlaster]\n"
                                        "WaveVolume=6\nMasterVolume=2\n"
                                      : "[Addr]\nSSAddr=530\n[SoundBlaster]\n"
                                        "WaveVolume=3\nMasterVolume=7\n");
}

TEST_F(Program, LoadsTheFileAsItStandsUnderTheLock) {
  const std::vector<std::string> kWords[] = {{"/AUTO"}, {}};
  for (const std::vector<std::string>& words : kWords) {
    SetUp();
    changingFile = scratch_.File("dosmixer.cfg");
    WriteConfig("[Addr]\nSSAddr=530\n[SoundBlaster]\nWaveVolume=1\n");
    CallOnCardLockTurns(ChangeFileAtLockTurns);
    ScriptKeys("Xq");  // q: after the messages of an apply that finds no card
    Run(words);
    EXPECT_EQ(6, settings.WaveVolume) << words.size();
    EXPECT_EQ(2, settings.MasterVolume) << words.size();
  }
}

TEST_F(Program, KnownPortSkipsTheQuestion) {
  ScriptKeys("Xq");
  EXPECT_EQ(0, Run({"/WSS:530"}));
  EXPECT_FALSE(recordingScreen.exhausted);
  EXPECT_EQ(0x530, settings.SSAddr);
  EXPECT_EQ(DescribeSettings(settings), DescribeSettings(savedSettings));
  EXPECT_EQ(1, ControlMenu[1].present);
}

TEST_F(Program, QuestionGivesThePort) {
  ScriptLine("530");
  ScriptKeys("Xq");
  EXPECT_EQ(0, Run({}));
  EXPECT_TRUE(recordingScreen.lines.empty());
  EXPECT_EQ(0x530, settings.SSAddr);
  EXPECT_EQ(0x530, savedSettings.SSAddr);
}

struct QuestionCase {
  const char* reply;  // null: the input ends before any character
  uint16_t expected;
};

TEST_F(Program, QuestionReplies) {
  const QuestionCase kCases[] = {
      {"530", 0x530}, {" 300", 0x300}, {"", 0},
      {"12", 0},      {"1FF", 0},      {nullptr, 0},
  };
  for (const QuestionCase& c : kCases) {
    ResetRecordingScreen();
    settings.SSAddr = 0;
    CopyText(commandLine, "530 ", kCommandLineCapacity);  // the options
    if (c.reply != nullptr) ScriptLine(c.reply);
    recordingScreen.linesEndInput = c.reply == nullptr;
    AskForWssPort();
    EXPECT_EQ(c.expected, settings.SSAddr) << (c.reply ? c.reply : "(end)");
  }
}

// A reply that is no hexadecimal number gets one line and the question
// again, until one is, or the reply is empty, or the input ends.
struct RetryCase {
  std::vector<std::string> replies;
  bool inputEnds;  // after the last reply
  uint16_t expected;
};

TEST_F(Program, QuestionAsksAgainAfterNoNumber) {
  const RetryCase kCases[] = {
      {{"0x530", "530"}, false, 0x530},
      {{"530h", ""}, false, 0},
      {{"zzz", "1FF"}, false, 0},
      {{"zzz", "zz", "604"}, false, 0x604},
      {{"-530"}, true, 0},
  };
  const std::string kAgain =
      "      That is no hexadecimal number: type the digits alone, as 530";
  for (const RetryCase& c : kCases) {
    SCOPED_TRACE(c.replies[0]);
    ResetRecordingScreen();
    settings.SSAddr = 0;
    for (const std::string& reply : c.replies) ScriptLine(reply);
    recordingScreen.linesEndInput = c.inputEnds;
    AskForWssPort();
    EXPECT_EQ(c.expected, settings.SSAddr);
    int asked = static_cast<int>(c.replies.size()) + (c.inputEnds ? 1 : 0);
    EXPECT_EQ(asked, recordingScreen.clears);
    EXPECT_EQ(asked > 1 ? kAgain : "", RecordedRow(10));
  }
}

TEST_F(Program, QuestionTexts) {
  ScriptLine("530");
  AskForWssPort();
  EXPECT_EQ(1, recordingScreen.clears);
  EXPECT_EQ("    DOS Mixer Setup Utility Version 9.03", RecordedRow(3));
  EXPECT_EQ("      Warning: No WSS port address was specified!",
            RecordedRow(5));
  EXPECT_EQ("      Please specify the WSS port address", RecordedRow(7));
  // The reply is echoed from the last of the twelve blanks.
  EXPECT_EQ("       to enable volume controls:           530", RecordedRow(8));
  for (int row : {3, 5, 7, 8}) EXPECT_EQ(14, RecordedAttribute(row, 10));
}

TEST_F(Program, LongReplyStaysInTheBuffer) {
  ScriptLine(std::string(300, '2'));
  AskForWssPort();
  EXPECT_EQ(kCommandLineCapacity - 1u, TextLength(commandLine));
}

}  // namespace
