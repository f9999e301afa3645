/*
 * Checks the frames that are sent to the tone chip over a clock and a data line, both of them bits
 * of codec register 1. One call reads that register once and then rewrites it for each change of
 * level, carrying the other bits along. The tests turn the recorded writes back into a string of
 * levels, cover a codec that is not ready, and let the card model decode whole frames.
 */
#include "hw/tone_bus.h"

#include <gtest/gtest.h>

#include <string>

#include "sim/card_model.h"
#include "tests/support/recording_console.h"
#include "tests/support/recording_ports.h"

namespace {

constexpr uint16_t kBase = 0x530;
constexpr uint16_t kIndexPort = kBase;
constexpr uint16_t kDataLow = kBase + 2;
constexpr uint16_t kDataHigh = kBase + 3;
// One read and 84 writes of register 1, at five accesses each: a poll, a read of the index bits,
// the select and two data bytes.
constexpr uint32_t kFrameAccesses = 5 + 84 * 5;

class ToneBusTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetRecordingPorts();
    SetPortReadValue(kIndexPort, 0x80);
  }
};

// The bus levels (2 × data + clock) of each write of register 1, as digits;
// every write must carry bits 15-2 as `held`.
std::string LevelsSent(uint16_t held) {
  std::string levels;
  std::vector<PortAccess> accesses = RecordedAccesses();
  for (size_t i = 0; i < accesses.size(); ++i) {
    const PortAccess& a = accesses[i];
    // Keeps just the writes of the low byte; polls, selects and high bytes carry no level.
    if (a.op != kOutByte || a.port != kDataLow) continue;
    levels += static_cast<char>('0' + (a.value & 3));
    // Bits 1-0 are the lines themselves, so they are left out of the comparison.
    EXPECT_EQ(a.value & 0xFC, held & 0xFC) << "write " << levels.size();
    const PortAccess high = {kOutByte, kDataHigh,
                             static_cast<uint16_t>(held >> 8)};
    // The bound is tested first, as the low byte could be the last access recorded.
    EXPECT_TRUE(i + 1 < accesses.size() && accesses[i + 1] == high);
  }
  return levels;
}

std::string WithoutBlanks(const char* text) {
  std::string digits;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != ' ' && *p != '|') digits += *p;
  }
  return digits;
}

struct FrameCase {
  uint16_t reg;
  uint16_t value;
  const char* levels;  // the rows of the frame, bits grouped
};

TEST_F(ToneBusTest, FrameCarriesRegisterThenValueLsbFirst) {
  // Each bit goes out lowest first, and its data level is the one on the clock's rise. In the
  // register part 0110 is a 0 and 2310 a 1; in the value part they are 0132 and 2332. Register 66
  // is 0x42, sent as 0, 1, 0, 0, 0, 0, 1, 0; the eighth bit has a shorter group.
  const FrameCase kCases[] = {
      {66, 6,
       "2323|13131|0|0110 2310 0110 0110 0110 0110 2310|011|131313|2|"
       "0132 2332 2332 0132 0132 0132 0132|01|131313"},
      {70, 5,
       "2323|13131|0|0110 2310 2310 0110 0110 0110 2310|011|131313|2|"
       "2332 0132 2332 0132 0132 0132 0132|01|131313"},
      {0, 0,
       "2323|13131|0|0110 0110 0110 0110 0110 0110 0110|011|131313|2|"
       "0132 0132 0132 0132 0132 0132 0132|01|131313"},
      {255, 255,
       "2323|13131|0|2310 2310 2310 2310 2310 2310 2310|233|131313|2|"
       "2332 2332 2332 2332 2332 2332 2332|23|131313"},
      // Only the low 8 bits of either argument go out.
      {0xFF42, 0x0506,
       "2323|13131|0|0110 2310 0110 0110 0110 0110 2310|011|131313|2|"
       "0132 2332 2332 0132 0132 0132 0132|01|131313"},
  };
  for (const FrameCase& c : kCases) {
    SCOPED_TRACE(c.reg);
    ResetRecordingPorts();
    SetPortReadValue(kIndexPort, 0x80);
    SetPortReadValue(kDataLow, 0xF3);
    SetPortReadValue(kDataHigh, 0xA5);
    WriteToneRegister(kBase, c.reg, c.value);
    EXPECT_EQ(PortAccessCount(), kFrameAccesses);
    // Register 1 is read once, before any write.
    EXPECT_EQ(RecordedAccesses(3)[0], (PortAccess{kInByte, kDataLow, 0xF3}));
    EXPECT_EQ(CountAccesses(kInByte, kDataLow), 1u);
    // The register held 0xA5F3; without its two line bits that is 0xA5F0.
    EXPECT_EQ(LevelsSent(0xA5F0), WithoutBlanks(c.levels));
  }
}

TEST_F(ToneBusTest, CodecNeverReadyGives85MessagesAndNoWrite) {
  SetPortReadValue(kIndexPort, 0x00);
  ResetRecordedOutput();
  WriteToneRegister(kBase, 66, 6);
  std::string output = TakeRecordedOutput();
  std::string expected;
  // The first read and each of the 84 writes time out on their own, so a dead codec costs 85 full
  // waits.
  for (int i = 0; i < 85; ++i)
    expected += "Error, WSS registers not ready!\n\r";
  EXPECT_EQ(output, expected);
  EXPECT_EQ(PortAccessCount(), 85u * 1024u);
  EXPECT_EQ(CountAccesses(kInByte, kIndexPort), 85u * 1024u);
}

TEST_F(ToneBusTest, TimedOutFirstReadCarriesNoOtherBits) {
  ResetRecordingPorts();
  // Exactly enough not-ready reads to use up the first wait; the writes after it find the codec
  // ready.
  QueuePortRead(kIndexPort, 0x00, 1024);
  SetPortReadValue(kIndexPort, 0x80);
  SetPortReadValue(kDataLow, 0xF3);
  SetPortReadValue(kDataHigh, 0xA5);
  ResetRecordedOutput();
  WriteToneRegister(kBase, 0, 0);
  EXPECT_EQ(TakeRecordedOutput(), "Error, WSS registers not ready!\n\r");
  // The timed-out read gave 0, so the writes carry zeros in bits 15-2 although the ports hold
  // 0xA5F3.
  EXPECT_EQ(LevelsSent(0x0000).size(), 84u);
}

struct CardFrameCase {
  uint16_t reg;
  uint16_t value;
  int slot;  // of the chip's registers 64 to 70
  int stored;
};

TEST(ToneBusOnCard, TheChipDecodesEachFrame) {
  // The slot is the low byte of the register number minus 64: 0x0145 is cut to 0x45, which is 69,
  // so slot 5. The value is cut alike, 0x0506 to 6.
  const CardFrameCase kCases[] = {
      {64, 0x5A, 0, 0x5A}, {66, 12, 2, 12},   {67, 0x0506, 3, 6},
      {70, 255, 6, 255},   {0x0145, 1, 5, 1},
  };
  static CardState card;
  for (const CardFrameCase& c : kCases) {
    SCOPED_TRACE(c.reg);
    CardReset(&card);
    ResetRecordingPorts();
    AttachCardToPorts(&card);
    WriteToneRegister(0x530, c.reg, c.value);
    EXPECT_EQ(card.toneRegisters[c.slot], c.stored);
    // One whole frame per call; the card is reset for each case, so the count never adds up.
    EXPECT_EQ(card.toneFramesTaken, 1);
    EXPECT_EQ(card.toneFramesBroken, 0);
    // Both lines are left high.
    EXPECT_EQ(card.codecRegisters[1] & 3, 3);
  }
}

}  // namespace
