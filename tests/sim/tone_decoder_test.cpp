// The tone chip's decoder, fed by the frame generator of tests/support,
// built from the step table: each step is a pair of levels (data, clock).
#include "sim/tone_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hw/tone_bus.h"
#include "sim/card_model.h"
#include "tests/support/case_names.h"
#include "tests/support/recording_ports.h"
#include "tests/support/tone_frame.h"

namespace {

using Steps = ToneSteps;

struct Heard {
  std::vector<ToneResult> frames;
  int broken = 0;
  size_t lastFrameStep = 0;  // 1-based step of the last frame's completion
};

Heard Feed(const Steps& steps, uint16_t startLines = 0) {
  ToneDecoder decoder;
  ToneDecoderReset(&decoder);
  ToneDecoderObserve(&decoder, startLines);
  Heard heard;
  for (size_t i = 0; i < steps.size(); ++i) {
    ToneResult result = ToneDecoderObserve(&decoder, steps[i]);
    if (result.event == kToneFrame) {
      heard.frames.push_back(result);
      heard.lastFrameStep = i + 1;
    }
    if (result.event == kToneBroken) ++heard.broken;
  }
  return heard;
}

struct FrameCase {
  uint8_t reg, value;
  uint16_t startLines;  // register 1's bits 1-0 before the frame
};

void PrintTo(const FrameCase& c, std::ostream* out) {
  *out << "reg" << +c.reg << "_value" << +c.value << "_lines" << c.startLines;
}

class WellFormedFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(WellFormedFrame, IsTakenAtItsLastStep) {
  const FrameCase& c = GetParam();
  Steps steps = ToneFrame(c.reg, c.value);
  ASSERT_EQ(steps.size(), 84u);
  Heard heard = Feed(steps, c.startLines);
  ASSERT_EQ(heard.frames.size(), 1u);
  EXPECT_EQ(heard.frames[0].reg, c.reg);
  EXPECT_EQ(heard.frames[0].value, c.value);
  EXPECT_EQ(heard.lastFrameStep, 84u);
  EXPECT_EQ(heard.broken, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, WellFormedFrame,
    ::testing::Values(FrameCase{66, 6, 0}, FrameCase{70, 5, 3},
                      FrameCase{0, 0, 0}, FrameCase{255, 255, 3},
                      FrameCase{0x80, 0x01, 1}, FrameCase{0x01, 0x80, 2},
                      FrameCase{67, 12, 2}),
    CaseName());

TEST(ToneDecoder, BackToBackFramesAreAllTaken) {
  Steps steps;
  for (uint8_t reg = 64; reg <= 70; ++reg) {
    Steps one = ToneFrame(reg, reg * 3);
    steps.insert(steps.end(), one.begin(), one.end());
  }
  Heard heard = Feed(steps, 3);
  ASSERT_EQ(heard.frames.size(), 7u);
  for (uint8_t i = 0; i < 7; ++i) {
    EXPECT_EQ(heard.frames[i].reg, 64 + i);
    EXPECT_EQ(heard.frames[i].value, (64 + i) * 3);
  }
}

// Writes that leave both lines as they are, as step 41 does, are no events.
TEST(ToneDecoder, RepeatedLevelsChangeNothing) {
  Steps doubled;
  for (uint16_t step : ToneFrame(0x95, 0x6A))
    doubled.insert(doubled.end(), 2, step);
  Heard heard = Feed(doubled);
  ASSERT_EQ(heard.frames.size(), 1u);
  EXPECT_EQ(heard.frames[0].reg, 0x95);
  EXPECT_EQ(heard.frames[0].value, 0x6A);
}

// A malformed frame stores nothing and breaks no frame that follows it.
struct BrokenCase {
  const char* name;
  uint8_t reg, value;
  int at;        // 1-based step where the fault lies
  int remove;    // steps removed from there
  Steps insert;  // steps put in their place
  bool begun;    // the decoder had seen the start pattern
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
  *out << c.name;
}

class MalformedFrame : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(MalformedFrame, IsDroppedAndTheNextFrameIsTaken) {
  const BrokenCase& c = GetParam();
  Steps steps = ToneFrame(c.reg, c.value);
  auto at = steps.begin() + (c.at - 1);
  at = steps.erase(at, at + c.remove);
  steps.insert(at, c.insert.begin(), c.insert.end());
  Steps next = ToneFrame(70, 5);
  steps.insert(steps.end(), next.begin(), next.end());
  Heard heard = Feed(steps, 3);
  ASSERT_EQ(heard.frames.size(), 1u) << c.name;
  EXPECT_EQ(heard.frames[0].reg, 70);
  EXPECT_EQ(heard.frames[0].value, 5);
  EXPECT_EQ(heard.broken, c.begun ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedFrame,
    ::testing::Values(
        BrokenCase{"start pattern short of a toggle", 66, 6, 6, 1, {}, false},
        BrokenCase{"no leading pulses", 66, 6, 1, 4, {}, false},
        BrokenCase{"register bit 0 not returned low", 67, 6, 13, 1, {}, true},
        BrokenCase{"separator short of a toggle", 0xC1, 6, 42, 1, {}, true},
        BrokenCase{"separator with two toggles more",
                   66,
                   6,
                   48,
                   0,
                   {L(0, 1), L(1, 1)},
                   true},
        BrokenCase{"value bit 3 not raised again", 66, 0, 63, 1, {}, true},
        BrokenCase{"clock falls in the end pattern",
                   66,
                   6,
                   82,
                   0,
                   {L(1, 0), L(1, 1)},
                   true},
        BrokenCase{"end pattern cut short", 66, 0x86, 84, 1, {}, true}),
    CaseName());

// A frame cut off after any of its steps loses at most itself: the frame
// that follows is heard whole, whatever the cut left on the lines.
struct CutFrame {
  uint8_t reg, value;  // the frame that is cut
  uint16_t startLines;
};

class CutPoint : public ::testing::TestWithParam<int> {};

TEST_P(CutPoint, LosesAtMostTheCutFrame) {
  const int kept = GetParam();  // steps of the cut frame that were sent
  static const CutFrame kFrames[] = {
      {66, 6, 3}, {0xFF, 0xFF, 0}, {0, 0, 1}, {0x81, 0x7E, 2}, {67, 0x55, 3}};
  for (const CutFrame& c : kFrames) {
    SCOPED_TRACE(::testing::Message()
                 << "frame " << int{c.reg} << ", " << int{c.value});
    Steps steps = ToneFrame(c.reg, c.value);
    steps.resize(kept);
    for (uint8_t next : {64, 70}) {
      Steps following = ToneFrame(next, 0x5A ^ next);
      steps.insert(steps.end(), following.begin(), following.end());
    }
    Heard heard = Feed(steps, c.startLines);
    ASSERT_EQ(heard.frames.size(), 2u);
    EXPECT_EQ(heard.frames[0].reg, 64);
    EXPECT_EQ(heard.frames[0].value, 0x5A ^ 64);
    EXPECT_EQ(heard.frames[1].reg, 70);
    EXPECT_EQ(heard.frames[1].value, 0x5A ^ 70);
    // Counted broken once it has sent its start pattern; a cut in the end
    // pattern that looks like a start may count twice.
    EXPECT_EQ(heard.broken > 0, kept >= 9);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, CutPoint, ::testing::Range(1, 84));

// A frame for register 66 cut at the end of its separator, left on the card's
// register 1 by hand, then the utility's frame for register 64.
TEST(ToneDecoder, FrameAfterOneCutInItsValueHalfIsStored) {
  static CardState card;
  CardReset(&card);
  CardSetToneRegister(&card, 64, 0x55);
  static const uint16_t kCutFrame[] = {
      2, 3, 2, 3, 1, 3, 1, 3, 1, 0, 0, 1, 1, 0, 2, 3, 1, 0, 0, 1, 1, 0, 0, 1,
      1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 2, 3, 1, 0, 0, 1, 1, 1, 3, 1, 3, 1, 3};
  for (uint16_t step : kCutFrame) CardWriteCodecRegister(&card, 1, step);
  ResetRecordingPorts();
  AttachCardToPorts(&card);
  WriteToneRegister(0x530, 64, 0);
  AttachCardToPorts(nullptr);
  EXPECT_EQ(card.toneRegisters[64 - kToneFirstRegister], 0);
  EXPECT_EQ(card.toneRegisters[66 - kToneFirstRegister], 6);
  EXPECT_EQ(card.toneFramesTaken, 1);
  EXPECT_EQ(card.toneFramesBroken, 1);
}

// The utility's own sender, through the port back end, into the card.
struct SentCase {
  uint16_t reg, value;
  uint16_t stored;  // the chip register that must change, 0 for none
  uint8_t expected;
};

void PrintTo(const SentCase& c, std::ostream* out) {
  *out << "reg" << c.reg << "_value" << c.value;
}

class SentFrame : public ::testing::TestWithParam<SentCase> {};

TEST_P(SentFrame, ReachesTheChipsRegister) {
  const SentCase& c = GetParam();
  static CardState card;
  CardReset(&card);
  ResetRecordingPorts();
  AttachCardToPorts(&card);
  card.codecRegisters[1] = 0xA5F0;
  uint8_t before[kToneRegisterCount];
  memcpy(before, card.toneRegisters, sizeof(before));
  if (c.stored != 0) before[c.stored - kToneFirstRegister] = c.expected;
  WriteToneRegister(0x530, c.reg, c.value);
  AttachCardToPorts(nullptr);
  EXPECT_EQ(memcmp(before, card.toneRegisters, sizeof(before)), 0);
  EXPECT_EQ(card.toneFramesTaken, 1);
  EXPECT_EQ(card.toneFramesBroken, 0);
  EXPECT_EQ(card.codecRegisters[1], 0xA5F3);
}

INSTANTIATE_TEST_SUITE_P(Frames, SentFrame,
                         ::testing::Values(SentCase{66, 9, 66, 9},
                                           SentCase{67, 0x0506, 67, 6},
                                           SentCase{64, 0xFF, 64, 0xFF},
                                           SentCase{70, 0x80, 70, 0x80},
                                           SentCase{0x142, 3, 66, 3},
                                           SentCase{71, 9, 0, 0}),
                         CaseName());

}  // namespace
