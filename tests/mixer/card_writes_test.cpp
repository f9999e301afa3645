// The list of an apply's writes: room for all of them, in the order of
// the chips. What each write does to the card is proved through the apply
// (apply_settings_*_test.cpp) and the check (card_check_test.cpp).
#include "mixer/card_writes.h"

#include <gtest/gtest.h>

#include "tests/support/default_settings.h"

namespace {

TEST(CardWrites, EveryWriteOfEverythingOnFitsInChipOrder) {
  MixerSettings s = DefaultSettings(0x530);
  s.VidFunc = s.xctl0Func = s.xctl1Func = s.xcToneCircuit = 1;
  s.I2S0Mode = s.I2S1Mode = 1;
  s.I2S0SampleRate = s.I2S1SampleRate = 48000;
  CardWritePlan plan;
  PlanCardWrites(&s, true, &plan);
  // Six mixer levels, twelve codec writes, seven power-on frames, bass
  // and treble.
  ASSERT_EQ(6 + 12 + 7 + 2, plan.count);
  EXPECT_LE(plan.count, kCardWriteCapacity);
  for (uint8_t i = 1; i < plan.count; ++i) {
    EXPECT_LE(plan.writes[i - 1].chip, plan.writes[i].chip) << i;
  }
}

TEST(CardWrites, WithoutAWssPortOnlyTheMixer) {
  MixerSettings s = DefaultSettings(0);
  s.xcToneCircuit = 1;
  CardWritePlan plan;
  PlanCardWrites(&s, true, &plan);
  ASSERT_EQ(6, plan.count);
  for (uint8_t i = 0; i < plan.count; ++i) {
    EXPECT_EQ(kChipSbMixer, plan.writes[i].chip);
  }
}

}  // namespace
