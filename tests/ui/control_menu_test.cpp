/*
 * Runs BuildControlMenu and ShowMenuLine against the global settings record and a recorded screen.
 * Settings and ControlMenu outlive a test, so each case resets the record, sets the fields it
 * needs and builds the menu anew. The listing is compared as one joined string, the drawn lines as
 * whole screen rows. The last test also attaches a simulated card to the ports, because drawing
 * then reads the hardware volume.
 */
#include "ui/control_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/mixer_settings.h"
#include "sim/card_model.h"
#include "tests/support/case_names.h"
#include "tests/support/recording_ports.h"
#include "tests/support/recording_screen.h"

namespace {

struct MenuCase {
  const char* name;
  // 0 means no WSS port and hides everything after slot 7, whatever the gate fields below hold.
  uint16_t ssAddr;
  uint16_t i2s0Mode, i2s1Mode, xctl0Func, xctl1Func, toneCircuit;
  const char* labels;  // the listed labels from slot 1, joined by '|'
};

void PrintTo(const MenuCase& c, std::ostream* out) {
  *out << c.name;
}

#define SB_LINES                                                     \
  "1. Set the Master Volume|2. Set the Master Mute|3. Set the WAVE " \
  "Volume|4. Set the OPL3 Volume|5. Set the CD Volume|6. Set the "   \
  "LINE-IN Volume|7. Set the MIC-IN Volume"
// Begins with the separator, so it can follow SB_LINES directly.
#define CODEC_LINES "|8. Set the MPU401 Volume|9. Set the Video Volume"

// Seven Sound Blaster lines, two codec lines and the 3D volume make ten entries, the last one A in
// hex. I2S0, I2S1, XCTL1, bass and treble bring that to 15, which is slot F; XCTL0 makes it 16,
// and the treble drops out.
const MenuCase kMenuCases[] = {
    {"NoWssPort", 0, 1, 1, 1, 1, 1, SB_LINES},
    {"CodecOnly", 0x530, 0, 0, 0, 0, 0,
     SB_LINES CODEC_LINES "|A. Set the 3D Volume"},
    {"I2S0AndXctl1", 0x530, 1, 0, 0, 1, 0,
     SB_LINES CODEC_LINES
     "|A. Set the I2S0 Volume|B. Set the XCTL1 Status|C. Set the 3D Volume"},
    {"FifteenWithTreble", 0x530, 1, 1, 0, 1, 1,
     SB_LINES CODEC_LINES
     "|A. Set the I2S0 Volume|B. Set the I2S1 Volume|C. Set the XCTL1 "
     "Status|D. Set the 3D Volume|E. Set the Bass Volume|F. Set the "
     "Treble Volume"},
    {"SixteenDropTreble", 0x530, 2, 3, 1, 1, 1,
     SB_LINES CODEC_LINES
     "|A. Set the I2S0 Volume|B. Set the I2S1 Volume|C. Set the XCTL0 "
     "Status|D. Set the XCTL1 Status|E. Set the 3D Volume|F. Set the Bass "
     "Volume"},
};

class BuildControlMenuTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(BuildControlMenuTest, NumbersTheListedControlsWithoutGaps) {
  const MenuCase& c = GetParam();
  settings = MixerSettings();
  settings.SSAddr = c.ssAddr;
  settings.I2S0Mode = c.i2s0Mode;
  settings.I2S1Mode = c.i2s1Mode;
  settings.xctl0Func = c.xctl0Func;
  settings.xctl1Func = c.xctl1Func;
  settings.xcToneCircuit = c.toneCircuit;
  // A leftover 7 would count as listed, so the build has to clear unused slots and write 1 into
  // the used ones.
  for (ControlSlot& slot : ControlMenu) slot.present = 7;
  BuildControlMenu();
  EXPECT_EQ(ControlMenu[0].present, 0);
  std::string labels;
  for (uint16_t slot = 1; slot < kMenuSlots; ++slot) {
    if (ControlMenu[slot].present == 0) continue;
    EXPECT_EQ(ControlMenu[slot].present, 1);
    if (!labels.empty()) labels += '|';
    // The label carries its slot number, so a skipped slot would show as a jump in the digits.
    labels += ControlMenu[slot].label;
  }
  EXPECT_EQ(labels, c.labels);
}

INSTANTIATE_TEST_SUITE_P(Cases, BuildControlMenuTest,
                         ::testing::ValuesIn(kMenuCases), CaseName());

struct LineCase {
  uint16_t slot;
  const char* line;
};

void PrintTo(const LineCase& c, std::ostream* out) {
  *out << "slot" << c.slot;
}

// The value stands in column 35 when the line starts in column 6.
const LineCase kLineCases[] = {
    {1, "1. Set the Master Volume   = 4"},
    {2, "2. Set the Master Mute     = 1"},
    {6, "6. Set the LINE-IN Volume  = -25536"},
};

class ShowMenuLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ShowMenuLineTest, PadsTheLabelAndShowsTheValue) {
  settings = MixerSettings();
  settings.MasterVolume = 4;
  settings.MasterMute = 1;
  // Shown as a signed 16-bit number: 40000 - 65536 = -25536.
  settings.LineinVolume = 40000;
  BuildControlMenu();
  ResetRecordingScreen();
  ShowMenuLine(6, 6, GetParam().slot);
  EXPECT_EQ(RecordedRow(6), std::string(6, ' ') + GetParam().line);
  EXPECT_EQ(RecordedAttribute(6, 6), 15);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowMenuLineTest,
                         ::testing::ValuesIn(kLineCases), CaseName());

// With the hardware control on, every line drawn reads it once more and
// shows its level in row 5, column 35, in both records.
TEST(ShowMenuLine, ReadsTheHardwareVolumeAfterTheLine) {
  static CardState card;
  CardReset(&card);
  CardSetKnobLevel(&card, 3);
  ResetRecordingPorts();
  AttachCardToPorts(&card);
  settings = MixerSettings();
  // ShowMenuLine reads the hardware control only with a non-zero SSAddr and AnalogVolumeFunc 1.
  settings.SSAddr = kCardDefaultWssBase;
  settings.AnalogVolumeFunc = 1;
  savedSettings = settings;
  BuildControlMenu();
  ResetRecordingScreen();
  // Slot 3 is the wave volume: its line keeps 0 while the knob's 3 goes to row 5 and MasterVolume.
  ShowMenuLine(8, 6, 3);
  AttachCardToPorts(nullptr);
  EXPECT_EQ(RecordedRow(5), std::string(35, ' ') + "3");
  EXPECT_EQ(RecordedAttribute(5, 35), 15);
  EXPECT_EQ(settings.MasterVolume, 3);
  EXPECT_EQ(savedSettings.MasterVolume, 3);
  EXPECT_EQ(RecordedRow(8), "      3. Set the WAVE Volume     = 0");
}

}  // namespace
