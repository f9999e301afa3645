// The apply step on the tone chip: bass and treble in frames on the
// two-wire bus of codec register 1, and the XCTL bits that the frames
// leave, on the simulated card.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "mixer/apply_settings.h"
#include "sim/card_model.h"
#include "tests/support/apply_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/default_settings.h"
#include "tests/support/recording_ports.h"

namespace {

// The levels as set, and the values the frames must carry for them.
struct ToneCase {
  uint16_t bass;
  uint16_t treble;
  int sentBass;
  int sentTreble;
};

void PrintTo(const ToneCase& c, std::ostream* out) {
  *out << "bass " << c.bass << " treble " << c.treble;
}

class BassAndTreble : public ApplySettingsTest,
                      public testing::WithParamInterface<ToneCase> {};

// The low byte is taken first and the limit of 12 applied after it: 268 is 0x010C and gives 12,
// 0x0105 gives 5, and 256 gives 0. Limiting the whole word first would turn 256 into 12.
TEST_P(BassAndTreble, TakeTheLowByteCutTo12) {
  const ToneCase& c = GetParam();
  MixerSettings s = DefaultSettings(kWss);
  s.xcToneCircuit = 1;
  s.Bass = c.bass;
  s.Treble = c.treble;
  Apply(s);
  // Register 66 takes bass and 67 treble, bass first. An exact match also shows that no power-on
  // set is sent along.
  const std::vector<std::pair<int, int>> kFrames = {{66, c.sentBass},
                                                    {67, c.sentTreble}};
  EXPECT_EQ(ToneFramesSent(), kFrames);
}

INSTANTIATE_TEST_SUITE_P(Levels, BassAndTreble,
                         testing::Values(ToneCase{13, 12, 12, 12},
                                         ToneCase{256, 0, 0, 0},
                                         ToneCase{268, 0x0105, 12, 5},
                                         ToneCase{4, 9, 4, 9}),
                         CaseName());

TEST_F(ApplySettingsTest, OnTheCardFramesLeaveTheXctlBitsHighOnlyWhenSent) {
  // A static object keeps its contents between uses, so CardReset has to come before the test's
  // own preparation.
  static CardState card;
  CardReset(&card);
  // Fills the tone registers with 9, a value absent from the power-on set, so that even the zeros
  // checked below must have been written.
  for (uint16_t reg = 64; reg <= 70; ++reg) CardSetToneRegister(&card, reg, 9);
  // Puts a foreign bit into codec register 1; it has to survive each apply, as the 0x4000 part of
  // the values below shows.
  CardWriteCodecRegister(&card, 1, 0x4000);
  ResetRecordingPorts();
  AttachCardToPorts(&card);
  MixerSettings s = DefaultSettings(kWss);
  s.xctl0Func = s.xctl1Func = s.xctl1Status = 1;
  toneInitPending = 1;
  EXPECT_EQ(Apply(s), "\n\r");
  const uint8_t kMixer[][2] = {{0x04, 0x88}, {0x26, 0x88}, {0x28, 0x88},
                               {0x2E, 0x88}, {0x0A, 0x04}, {0x22, 0x88}};
  for (const auto& reg : kMixer) EXPECT_EQ(card.sbRegisters[reg[0]], reg[1]);
  // Register 1 ends at 0x4103 because the frames leave both low bits high, whatever states the
  // settings ask for.
  const uint16_t kCodec[][2] = {
      {16, 0x1010}, {39, 0x0400}, {44, 0x0000}, {32, 0x00F0}, {1, 0x4103}};
  for (const auto& reg : kCodec) EXPECT_EQ(card.codecRegisters[reg[0]], reg[1]);
  const uint8_t kPowerOnSet[] = {0, 0, 6, 6, 0, 0, 5};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(card.toneRegisters[i], kPowerOnSet[i]);
  EXPECT_EQ(card.toneFramesTaken, 7);
  EXPECT_EQ(card.toneFramesBroken, 0);

  // Later calls without frames keep the XCTL states; with the tone chip
  // fitted every call ends in frames again.
  Apply(s);
  // No frames were sent this time, so the low bits hold the states from the settings: 0x4101
  // rather than 0x4103.
  EXPECT_EQ(card.codecRegisters[1], 0x4101);
  s.xcToneCircuit = 1;
  s.Bass = 11;
  s.Treble = 2;
  Apply(s);
  EXPECT_EQ(card.codecRegisters[1], 0x4103);
  // toneRegisters counts from register 64, so entries 2 and 3 are registers 66 and 67.
  EXPECT_EQ(card.toneRegisters[2], 11);
  EXPECT_EQ(card.toneRegisters[3], 2);
  // Seven frames from the first apply, none from the second and two from the third.
  EXPECT_EQ(card.toneFramesTaken, 9);
}

}  // namespace
