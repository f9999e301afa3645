/*
 * Checks what may follow --set= and what a taken word does to the settings. ReadSettingWord turns
 * the text into a SettingWord or an error line, and StoreSettingWord then applies the word, which
 * is where a step meets the value held. The round-trip test holds the accepted values against the
 * config writer and loader, so that a number taken on the command line also survives a save.
 * Storing and loading work on the global settings and configPath, so the settings are reset before
 * each use.
 */
#include "platform/host/script/setting_words.h"

#include <gtest/gtest.h>

#include <string>

#include "base/clib.h"
#include "hw/ports.h"
#include "mixer/mixer_channels.h"
#include "platform/host/privilege/port_allowlist.h"
#include "settings/config_writer.h"
#include "tests/support/settings_files.h"
#include "ui/control_kinds.h"

namespace {

struct WordCase {
  const char* name;
  const char* text;   // what follows --set=
  const char* error;  // the start of the line; null: taken
};

void PrintTo(const WordCase& row, std::ostream* out) {
  *out << row.name;
}

// A port is judged by its whole block, not by its first port alone. SBAddr has 16 ports: ce8 ends
// at cf7 and is taken, ce9 reaches cf8 and is refused. SSAddr has 8, so there the edge lies
// between cf0 and cf1. A step has its own limit of 65535, whatever the setting's range:
// Bass=+65535 is read although Bass ends at 12. AnalogVolumeFunc stops at 9, the last number whose
// hexadecimal and decimal texts are the same.
const WordCase kWords[] = {
    {"EditorTop", "Bass=12", nullptr},
    {"EditorAbove", "Bass=13",
     "27brt40t: --set=Bass=13: Bass takes 0 to 12, or a step +N or -N\n"},
    {"OddCase", "bAsS=0", nullptr},
    {"MicTop", "MicinVolume=5", nullptr},
    {"MicAbove", "MicinVolume=6",
     "27brt40t: --set=MicinVolume=6: MicinVolume takes 0 to 5"},
    {"EditedMute", "MasterMute=2",
     "27brt40t: --set=MasterMute=2: MasterMute takes 0 to 1"},
    {"UneditedMuteByte", "WaveMute=255", nullptr},
    {"UneditedMuteAbove", "WaveMute=256",
     "27brt40t: --set=WaveMute=256: WaveMute takes 0 to 255"},
    {"CheckedFlag", "VidFunc=2",
     "27brt40t: --set=VidFunc=2: VidFunc takes 0 to 1"},
    {"I2SModeTop", "I2S1Mode=3", nullptr},
    {"PortHex", "SBAddr=ffff", nullptr},
    {"PortAbove", "SBAddr=10000",
     "27brt40t: --set=SBAddr=10000: SBAddr takes 0, or a hexadecimal port up "
     "to ffff whose 16 ports miss the system board's, 0-ff and cf8-cff, or a "
     "step +N or -N\n"},
    {"PortNone", "SSAddr=0", nullptr},
    {"PortOnTheFastReset", "SSAddr=92",
     "27brt40t: --set=SSAddr=92: SSAddr takes 0, or a hexadecimal port up to "
     "ffff whose 8 ports miss the system board's, 0-ff and cf8-cff, or a step "
     "+N or -N\n"},
    {"PortReachingTheBoard", "SBAddr=f1", "27brt40t: --set=SBAddr=f1: SBAddr"},
    {"PortPastTheBoard", "SBAddr=100", nullptr},
    {"SbBlockReachingPciConfig", "SBAddr=ce9", "27brt40t: --set=SBAddr=ce9:"},
    {"SbBlockJustBeforePciConfig", "SBAddr=ce8", nullptr},
    {"WssBlockJustBeforePciConfig", "SSAddr=cf0", nullptr},
    {"WssBlockReachingPciConfig", "SSAddr=cf1", "27brt40t: --set=SSAddr=cf1:"},
    {"WssBlockPastPciConfig", "SSAddr=d00", nullptr},
    {"PortPrefix", "SSAddr=0x530", "27brt40t: --set=SSAddr=0x530: SSAddr"},
    {"HexReadDecimalWritten", "AnalogVolumeFunc=10",
     "27brt40t: --set=AnalogVolumeFunc=10: AnalogVolumeFunc takes 0 to 9"},
    {"BalanceRightOnly", "MasterBalance=16", nullptr},
    {"BalanceAbove", "MasterBalance=17",
     "27brt40t: --set=MasterBalance=17: MasterBalance takes 0 to 16"},
    {"MicBalanceAbove", "MicinBalance=17", "27brt40t: --set=MicinBalance=17:"},
    {"StepUp", "Bass=+1", nullptr},
    {"StepDown", "Bass=-1", nullptr},
    {"StepBeyondTheRange", "Bass=+65535", nullptr},
    {"StepTooLarge", "Bass=+65536", "27brt40t: --set=Bass=+65536: Bass"},
    {"StepHex", "SSAddr=+1f", nullptr},
    {"StepNoDigits", "Bass=+", "27brt40t: --set=Bass=+: Bass takes"},
    {"StepTwoSigns", "Bass=+-1", "27brt40t: --set=Bass=+-1: Bass takes"},
    {"StepNameIsAName", "VidName=+1", nullptr},
    {"RateTop", "I2S0SampleRate=65535", nullptr},
    {"RateAbove", "I2S0SampleRate=65536", "27brt40t: --set=I2S0SampleRate="},
    {"Empty", "Treble=", "27brt40t: --set=Treble=: Treble takes 0 to 12"},
    {"Blank", "Treble= 5", "27brt40t: --set=Treble= 5: Treble takes"},
    {"Trailing", "Treble=5x", "27brt40t: --set=Treble=5x: Treble takes"},
    {"NameFull", "VidName=TV TUNER9", nullptr},
    {"NameEmpty", "I2S0NAME=", nullptr},
    {"NameLong", "VidName=TV TUNER10",
     "27brt40t: --set=VidName=TV TUNER10: VidName takes a name of at most 9 "
     "characters, printable, without \";\" or a blank at its end\n"},
    {"NameComment", "VidName=a;b", "27brt40t: --set=VidName=a;b: VidName"},
    {"NameBlankEnd", "VidName=ab ", "27brt40t: --set=VidName=ab : VidName"},
    {"NameLineEnd", "VidName=a\rb", "27brt40t: --set=VidName=a\\x0db: VidName"},
    {"UnknownKey", "Loudness=3",
     "27brt40t: --set=Loudness=3: no setting is called Loudness; the keys "
     "are: SSAddr SBAddr AnalogVolumeFunc MasterVolume "},
    {"KeyPrefixOnly", "Bas=3", "27brt40t: --set=Bas=3: no setting is called"},
    {"NoValue", "Bass",
     "27brt40t: bad option --set=Bass; use --set=KEY=VALUE\n"},
};

class SettingWordTest : public testing::TestWithParam<WordCase> {};

TEST_P(SettingWordTest, TakesWhatTheEditorOrTheLoaderTakes) {
  const WordCase& row = GetParam();
  SettingWord word;
  char error[1024] = "";
  bool taken = ReadSettingWord(row.text, &word, error, sizeof error);
  EXPECT_EQ(row.error == nullptr, taken) << error;
  if (row.error != nullptr) {
    EXPECT_EQ(0, std::string(error).rfind(row.error, 0)) << error;
    EXPECT_EQ('\n', error[strlen(error) - 1]);
  }
}

INSTANTIATE_TEST_SUITE_P(Words, SettingWordTest, testing::ValuesIn(kWords),
                         [](const testing::TestParamInfo<WordCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(SettingWordList, TheUnknownKeysLineNamesEveryKeyAndEndsTheLine) {
  char error[1024];
  SettingWord word;
  ASSERT_FALSE(ReadSettingWord("x=1", &word, error, sizeof error));
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    EXPECT_NE(nullptr, strstr(error, kSettingRows[i].key))
        << kSettingRows[i].key;
  }
  // Room for 39 characters, while the line up to "no setting is called x" already takes 43. The
  // text is cut before the list of keys, and the newline must still come last.
  char small[40];
  ASSERT_FALSE(ReadSettingWord("x=1", &word, small, sizeof small));
  EXPECT_EQ('\n', small[strlen(small) - 1]);
}

// The value that the loader reads back after the writer wrote number for
// the row alone.
uint16_t LoadedBack(const ScratchDirectory& scratch, const SettingRow& row,
                    uint16_t number) {
  ResetSettingsGlobals();
  StoreSettingNumber(row, &settings, number);
  char line[kSettingLineCapacity];
  FormatSettingLine(row, &settings, line);
  std::string path = scratch.File("dosmixer.cfg");
  WriteWholeFile(path,
                 "[" + std::string(kSectionNames[row.section]) + "]\n" + line);
  CopyText(configPath, path.c_str(), kConfigPathCapacity);
  // This second reset wipes the number stored above. Without it a loader that ignored the line
  // would still hand back the right value, and the round trip would prove nothing.
  ResetSettingsGlobals();
  LoadSettings(&settings);
  return ReadSettingNumber(row, &settings);
}

bool MenuEdits(const SettingRow& row) {
  for (uint16_t i = 0; i < kControlKindCount; ++i) {
    // The field alone does not settle a match, so the width has to agree too. A port or name row
    // is not a byte either and would pass as a word control, which the last condition prevents.
    if (kControlKinds[i].field == row.field &&
        kControlKinds[i].byteField == (row.width == kWidthByte) &&
        (row.width == kWidthWord || row.width == kWidthByte)) {
      return true;
    }
  }
  return false;
}

// A port whose block reaches the system board's is refused, kept or not.
bool OnTheSystemBoard(const SettingRow& row, uint32_t value) {
  // The width picks the block size. For a row outside the address section the choice has no
  // effect, as the section test below fails first.
  uint16_t block = row.width == kWidthPort ? kSbPortBlock : kWssPortBlock;
  // Zero stands for no port and so is never on the board. The limit has to come before the cast,
  // which would turn 0x10000 into 0.
  return row.section == kSectionAddr && value != 0 && value <= 0xFFFF &&
         ReachesSystemBoard(static_cast<uint16_t>(value), block);
}

// The balances take 0 to 16 only, though the loader keeps any value.
bool IsBalance(const SettingRow& row) {
  for (const MixerChannel& channel : kMixerChannels) {
    if (row.width == kWidthWord && channel.balance == row.field) return true;
  }
  return false;
}

// For every numeric row: a value that --set takes survives the writer and
// the loader; a value it refuses for a setting the menu does not edit, a
// balance and a port on the system board aside, would not.
TEST(SettingWordRoundTrip, TakesExactlyWhatASaveAndALoadKeep) {
  ScratchDirectory scratch;
  // Values at and just past several limits, such as 12 and 13 for Bass or 255 and 256 for a byte.
  // None exceeds 16 bits, so the cast to uint16_t below loses nothing.
  const uint32_t kValues[] = {0,  1,  2,  3,   4,   5,    8,     9,     10,
                              12, 13, 16, 255, 256, 4000, 32767, 32768, 65535};
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    const SettingRow& row = kSettingRows[i];
    if (row.width == kWidthName) continue;
    for (uint32_t value : kValues) {
      char text[64];
      // The text uses the base in which the row is written to the file, so 16 becomes "10" for a
      // hexadecimal row and "16" for a decimal one.
      snprintf(text, sizeof text, row.format == kWriteHex ? "%s=%x" : "%s=%u",
               row.key, static_cast<unsigned>(value));
      SettingWord word;
      char error[1024];
      bool taken = ReadSettingWord(text, &word, error, sizeof error);
      bool kept =
          LoadedBack(scratch, row, static_cast<uint16_t>(value)) == value;
      // A value that is taken but lost fails for any row. The reverse, refused but kept, is let
      // pass for menu settings, balances and board ports, where --set may be stricter than the
      // file.
      if (taken) {
        EXPECT_TRUE(kept) << text << " is taken but not kept";
      } else if (!MenuEdits(row) && !IsBalance(row) &&
                 !OnTheSystemBoard(row, value)) {
        EXPECT_FALSE(kept) << text << " is kept but refused: " << error;
      }
    }
  }
}

// A step starts from the value held, brought into the accepted values
// first, and stops at their ends.
struct StepCase {
  const char* name;
  const char* key;
  uint16_t held;
  const char* value;
  uint16_t stored;
};

void PrintTo(const StepCase& row, std::ostream* out) {
  *out << row.name;
}

class SettingStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(SettingStepTest, StepsFromTheHeldValueWithinTheRange) {
  const StepCase& row = GetParam();
  ResetSettingsGlobals();
  SettingWord word;
  char error[1024] = "";
  std::string text = std::string(row.key) + "=" + row.value;
  ASSERT_TRUE(ReadSettingWord(text.c_str(), &word, error, sizeof error))
      << error;
  // The held value goes in without a range check, so a step can start from 20 in a setting that
  // ends at 8. It is stored after the word was read, so the step has to be worked out in
  // StoreSettingWord.
  StoreSettingNumber(*word.row, &settings, row.held);
  StoreSettingWord(word, &settings);
  EXPECT_EQ(row.stored, ReadSettingNumber(*word.row, &settings));
}

// MasterVolume ends at 8, so a held 20 first becomes 8 and -1 then gives 7, not 19. Results stop
// at the ends and do not wrap round 16 bits: 2 less 65535 gives 0, and 65535 plus 1 stays 65535. A
// port's step is hexadecimal like the port, so +10 on 0x530 gives 0x540. PlainValue has no sign,
// so 3 replaces the held 9.
const StepCase kSteps[] = {
    {"Up", "Bass", 4, "+1", 5},
    {"Down", "MasterVolume", 4, "-3", 1},
    {"UpToTheTop", "Bass", 11, "+5", 12},
    {"AtTheTop", "Bass", 12, "+1", 12},
    {"AtTheBottom", "WaveVolume", 0, "-1", 0},
    {"BelowTheBottom", "WaveVolume", 2, "-65535", 0},
    {"HeldAboveTheRange", "MasterVolume", 20, "-1", 7},
    {"BalanceHeldAbove16", "MasterBalance", 20, "+1", 16},
    {"MuteByte", "WaveMute", 255, "+1", 255},
    {"FullWord", "I2S0SampleRate", 65535, "+1", 65535},
    {"HexPort", "SSAddr", 0x530, "+10", 0x540},
    {"SbPort", "SBAddr", 0x220, "+20", 0x240},
    {"PlainValue", "Treble", 9, "3", 3},
};

INSTANTIATE_TEST_SUITE_P(Steps, SettingStepTest, testing::ValuesIn(kSteps),
                         [](const testing::TestParamInfo<StepCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
