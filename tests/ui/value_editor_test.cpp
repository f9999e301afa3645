/*
 * Drives PromptValue, EditControl and ConfirmSave with scripted replies and keys, and checks the
 * returned or stored value along with the recorded rows. The screen, settings, ControlMenu and
 * promptRowOffset are globals, so the tests set what they depend on before the call. Expected
 * headings, prompts and limits are written out here instead of being taken from the control table,
 * so a changed row there fails a case.
 */
#include "ui/value_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/mixer_settings.h"
#include "tests/support/case_names.h"
#include "tests/support/recording_screen.h"
#include "ui/control_kinds.h"
#include "ui/control_menu.h"
#include "ui/text_output.h"

namespace {

const char kPrompt0To5[] = "Please select the new volume [0 to 5] : ";

// The prompt line from column 1 after the reply: the cursor is left on the
// prompt's final blank, so the echo starts there.
std::string EchoedPrompt(const std::string& prompt, const std::string& reply) {
  // The prompt starts in column 1, hence the blank in front. With the reply 3, the ending "[0 to
  // 5] : " becomes "[0 to 5] :3".
  return " " + prompt.substr(0, prompt.size() - 1) + reply;
}

struct ReplyCase {
  const char* name;
  const char* reply;
  int16_t result;  // with current 1 and maximum 5
};

void PrintTo(const ReplyCase& c, std::ostream* out) {
  *out << c.name;
}

// A refused reply gives the current 1 back. 65541 is 65536 + 5 and would pass as 5 if it were cut
// to 16 bits before the range check. Digits count up to the first other character, so 3abc is 3,
// but a sign needs a digit right behind it.
const ReplyCase kReplyCases[] = {
    {"the maximum", "5", 5},
    {"above the maximum", "6", 1},
    {"negative", "-1", 1},
    {"empty", "", 1},
    {"digits then letters", "3abc", 3},
    {"leading blanks", "  2", 2},
    {"plus sign", "+4", 4},
    {"leading tab", "\t0", 0},
    {"letters", "abc", 1},
    {"sign alone", "+", 1},
    {"sign then blank", "- 3", 1},
    {"minus zero", "-0", 0},
    {"wrapping to 5", "65541", 1},
    {"beyond 16 bits", "70000", 1},
    {"negative wrapping to 1", "-65535", 1},
    {"beyond 32 bits", "99999999999", 1},
    {"leading zeros", "0004", 4},
};

class PromptValueTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(PromptValueTest, TakesOnlyANumberFromZeroToTheMaximum) {
  ResetRecordingScreen();
  ScriptLine(GetParam().reply);
  promptRowOffset = 13;
  EXPECT_EQ(PromptValue("Current MIC-IN volume", kPrompt0To5, 1, 5),
            GetParam().result);
  EXPECT_FALSE(recordingScreen.exhausted);
}

INSTANTIATE_TEST_SUITE_P(Cases, PromptValueTest,
                         ::testing::ValuesIn(kReplyCases), CaseName());

TEST(PromptValue, EndOfInputKeepsTheCurrentValue) {
  ResetRecordingScreen();
  // ReadLine leaves its buffer untouched when input ends before any character, so the result must
  // not depend on a reply being there.
  recordingScreen.linesEndInput = true;
  promptRowOffset = 13;
  EXPECT_EQ(PromptValue("Current 3D volume", kPrompt0To5, 2, 5), 2);
}

struct PlaceCase {
  int16_t offset;
  // This is offset + 3, but at most 23: offset 21 would give 24 and push the prompt to row 25.
  int headingRow;
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
  *out << "offset" << c.offset;
}

// Fifteen listed controls put the prompt row on row 24, the last one; the
// heading then moves up into the blank row so that the prompt stays in 24.
const PlaceCase kPlaceCases[] = {{13, 16}, {17, 20}, {21, 23}};

class PromptPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PromptPlaceTest, WritesHeadingAndPromptBelowTheMenu) {
  ResetRecordingScreen();
  ScriptLine("3");
  promptRowOffset = GetParam().offset;
  int row = GetParam().headingRow;
  PromptValue("Current MIC-IN volume", kPrompt0To5, 4, 5);
  EXPECT_EQ(RecordedRow(row), " Current MIC-IN volume =4");
  EXPECT_EQ(RecordedAttribute(row, 1), 15);
  EXPECT_EQ(RecordedRow(row + 1), EchoedPrompt(kPrompt0To5, "3"));
  EXPECT_EQ(RecordedAttribute(row + 1, 1), 14);
  EXPECT_EQ(recordingScreen.outsideWrites, 0);
  // Rows from 25 on are recorded too, so a line placed below a 25-row screen is caught here.
  for (int r = 25; r < kRecordedRows; ++r) EXPECT_EQ(RecordedRow(r), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, PromptPlaceTest,
                         ::testing::ValuesIn(kPlaceCases), CaseName());

struct KindCase {
  ControlKind kind;
  const char* heading;
  const char* prompt;
  int maximum;
  const char* name;  // the kind's field
  int (*field)();    // and its value
};

void PrintTo(const KindCase& c, std::ostream* out) {
  *out << c.name;
}

// Fills the last two members of KindCase: FIELD(Bass) gives the text "Bass" and a function that
// reads settings.Bass when called. The lambda captures nothing, so it converts to a plain function
// pointer.
#define FIELD(name) #name, [] { return static_cast<int>(settings.name); }

const KindCase kKindCases[] = {
    {KindMasterVolume, "Current master volume",
     "Please select the new volume [0 to 8] : ", 8, FIELD(MasterVolume)},
    {KindWaveVolume, "Current wave volume",
     "Please select the new volume [0 to 8] : ", 8, FIELD(WaveVolume)},
    {KindOpl3Volume, "Current opl3 volume",
     "Please select the new volume [0 to 8] : ", 8, FIELD(Opl3Volume)},
    {KindAux1Volume, "Current CD volume",
     "Please select the new volume [0 to 8] : ", 8, FIELD(Aux1Volume)},
    {KindLineinVolume, "Current LINE-IN volume",
     "Please select the new volume [0 to 8] : ", 8, FIELD(LineinVolume)},
    {KindMicinVolume, "Current MIC-IN volume", kPrompt0To5, 5,
     FIELD(MicinVolume)},
    {KindMpu401Volume, "Current mpu401 volume", kPrompt0To5, 5,
     FIELD(Mpu401Volume)},
    {KindI2S0Volume, "Current I2S0 volume",
     "Please select the new volume [0 to 8] : ", 8, FIELD(I2S0Volume)},
    {KindI2S1Volume, "Current I2S1 volume",
     "Please select the new volume [0 to 8] : ", 8, FIELD(I2S1Volume)},
    {KindXctl0Status, "Current XCTL0 status",
     "Please select [1=on, 0=off] : ", 1, FIELD(xctl0Status)},
    {KindXctl1Status, "Current XCTL1 status",
     "Please select [1=on, 0=off] : ", 1, FIELD(xctl1Status)},
    {KindDDDVolume, "Current 3D volume",
     "Please select the new volume [0 to 8] : ", 8, FIELD(DDDVolume)},
    {KindMasterMute, "Current Master Mute",
     "Please select [1=muted, 0=unmuted] : ", 1, FIELD(MasterMute)},
    {KindBass, "Current Bass Volume",
     "Please select the new value [0 to 12] : ", 12, FIELD(Bass)},
    {KindTreble, "Current Treble Volume",
     "Please select the new value [0 to 12] : ", 12, FIELD(Treble)},
    {KindVidVolume, "Current VID volume",
     "Please select the new volume [0 to 8] : ", 8, FIELD(VidVolume)},
};

// How many bytes of the settings differ from a zeroed record: an edit
// changes one field and nothing else.
int SettingsBytesChanged() {
  MixerSettings blank = MixerSettings();
  const unsigned char* now = reinterpret_cast<const unsigned char*>(&settings);
  const unsigned char* old = reinterpret_cast<const unsigned char*>(&blank);
  int changed = 0;
  // Counts bytes, not fields. The tested maxima are 12 at most, so even a 16-bit field going from
  // 0 to its maximum changes a single byte.
  for (size_t i = 0; i < sizeof settings; ++i) changed += now[i] != old[i];
  return changed;
}

class EditControlTest : public ::testing::TestWithParam<KindCase> {
 protected:
  // Every field starts at 0; slot 5 stands for the kind under test.
  void EditWith(const std::string& reply) {
    ResetRecordingScreen();
    ScriptLine(reply);
    // Slots filled by an earlier test are cleared, which leaves slot 5 as the only listed one.
    for (ControlSlot& slot : ControlMenu) slot.present = 0;
    ControlMenu[5].present = 1;
    ControlMenu[5].kind = GetParam().kind;
    promptRowOffset = 13;
    EditControl(5);
  }
};

TEST_P(EditControlTest, StoresTheMaximumButNotOneAbove) {
  const KindCase& c = GetParam();
  settings = MixerSettings();
  // One above the maximum comes first, while the field is 0: for Bass, 13 leaves 0 and 12 is then
  // stored. Settings are not reset in between, so a trace of the refused edit would show in the
  // byte count.
  EditWith(std::to_string(c.maximum + 1));
  EXPECT_EQ(c.field(), 0);
  EXPECT_EQ(RecordedRow(16), std::string(" ") + c.heading + " =0");
  EXPECT_EQ(RecordedRow(17),
            EchoedPrompt(c.prompt, std::to_string(c.maximum + 1)));
  EditWith(std::to_string(c.maximum));
  EXPECT_EQ(c.field(), c.maximum);
  EXPECT_EQ(SettingsBytesChanged(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditControlTest,
                         ::testing::ValuesIn(kKindCases), CaseName());

TEST(EditControl, UnlistedSlotShowsAndChangesNothing) {
  for (ControlSlot& slot : ControlMenu) slot.present = 1;
  // The slot has a valid kind and the reply 5 is within its range, so only present = 0 can stop
  // the edit.
  ControlMenu[15].present = 0;
  ControlMenu[15].kind = KindWaveVolume;
  settings = MixerSettings();
  settings.WaveVolume = 3;
  ResetRecordingScreen();
  ScriptLine("5");
  EditControl(15);
  // ControlMenu ends at slot 15, so 16 has no entry.
  EditControl(16);
  EXPECT_EQ(recordingScreen.cellWrites, 0);
  EXPECT_EQ(settings.WaveVolume, 3);
  EXPECT_EQ(recordingScreen.lines.size(), 1u);
}

struct ConfirmCase {
  const char* name;
  const char* keys;
  uint16_t answer;
  // Also the length of keys: the extended-key case begins with a zero byte, where a plain C string
  // would end.
  int keysRead;
};

void PrintTo(const ConfirmCase& c, std::ostream* out) {
  *out << c.name;
}

// The literal is split after \x1b because a hex escape takes in every hex digit that follows, here
// the a. An extended key arrives as 0 and then its scan code, and neither byte is an answer.
const ConfirmCase kConfirmCases[] = {
    {"upper Y", "Y", 1, 1},
    {"lower y", "y", 1, 1},
    {"upper N", "N", 0, 1},
    {"lower n", "n", 0, 1},
    {"other keys before Y",
     "\r\x1b"
     "aXqzY",
     1, 7},
    {"an extended key before n",
     "\0"
     "H"
     "0 n",
     0, 5},
};

class ConfirmSaveTest : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(ConfirmSaveTest, IgnoresEveryKeyButYAndN) {
  const ConfirmCase& c = GetParam();
  ResetRecordingScreen();
  ScriptKeys(std::string(c.keys, c.keysRead));
  promptRowOffset = 13;
  EXPECT_EQ(ConfirmSave(), c.answer);
  EXPECT_EQ(recordingScreen.keyReads, c.keysRead);
  EXPECT_FALSE(recordingScreen.exhausted);
  EXPECT_EQ(RecordedRow(16),
            "      Do you want to save the modifications (Y/N) ?");
  EXPECT_EQ(RecordedAttribute(16, 6), 14);
  // The row shows 45 characters, so one more cell is written. The seven-key case has the same
  // count as the one-key cases: ignored keys print nothing.
  EXPECT_EQ(recordingScreen.cellWrites, 46);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfirmSaveTest,
                         ::testing::ValuesIn(kConfirmCases), CaseName());

}  // namespace
