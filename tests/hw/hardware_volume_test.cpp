/*
 * Checks how codec register 41 is set up for the hardware volume and how a level is read out of
 * it. The first test fixes what the register reads and compares the exact port accesses; the
 * second runs the same two calls against the card model, where the knob's level must survive the
 * set-up.
 */
#include "hw/hardware_volume.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim/card_model.h"
#include "tests/support/recording_ports.h"

namespace {

constexpr uint16_t kBase = 0x530;

struct VolumeCase {
  uint16_t reads;    // register 41 as the card holds it
  uint16_t enabled;  // what EnableHardwareVolume writes back
  uint16_t level;    // what ReadHardwareVolume gives
};

TEST(HardwareVolume, SetsUpAndReadsRegister41) {
  // Enabling sets the bits of 0x201B and clears bit 2, leaving the rest: 0x1234 becomes 0x323B.
  // The level is 7 minus bits 12-10, so 0x1234, with 4 in those bits, gives 3.
  const VolumeCase kCases[] = {
      {0x0000, 0x201B, 7}, {0xFFFF, 0xFFFB, 0}, {0x1234, 0x323B, 3},
      {0x0300, 0x231B, 7}, {0x0400, 0x241B, 6}, {0x201B, 0x201B, 7},
      {0x0800, 0x281B, 5}, {0x0C00, 0x2C1B, 4}, {0x1000, 0x301B, 3},
      {0x1400, 0x341B, 2}, {0x1800, 0x381B, 1}, {0x1C00, 0x3C1B, 0},
  };
  MixerSettings source = {};
  source.SSAddr = kBase;
  for (const VolumeCase& c : kCases) {
    SCOPED_TRACE(c.reads);
    ResetRecordingPorts();
    SetPortReadValue(kBase + 2, c.reads);
    EnableHardwareVolume(&source);
    const std::vector<PortAccess> kEnable = {{kOutByte, kBase, 41},
                                             {kInWord, kBase + 2, c.reads},
                                             {kOutByte, kBase, 41},
                                             {kOutWord, kBase + 2, c.enabled}};
    EXPECT_EQ(RecordedAccesses(), kEnable);
    EXPECT_EQ(ReadHardwareVolume(&source), c.level);
    const std::vector<PortAccess> kRead = {{kOutByte, kBase, 41},
                                           {kInWord, kBase + 2, c.reads}};
    // Skips the four accesses of the set-up.
    EXPECT_EQ(RecordedAccesses(4), kRead);
  }
}

TEST(HardwareVolume, FollowsTheCardsControlAndKeepsIt) {
  static CardState card;
  MixerSettings source = {};
  source.SSAddr = kBase;
  for (uint16_t level = 0; level < 8; ++level) {
    SCOPED_TRACE(level);
    CardReset(&card);
    CardSetKnobLevel(&card, level);
    ResetRecordingPorts();
    AttachCardToPorts(&card);
    EnableHardwareVolume(&source);
    // The mask is 0x201B plus bit 2, so this also demands that bit 2 is clear.
    EXPECT_EQ(card.codecRegisters[41] & 0x201F, 0x201B);
    EXPECT_EQ(CardKnobLevel(&card), level);
    EXPECT_EQ(ReadHardwareVolume(&source), level);
  }
}

}  // namespace
