/*
 * Checks the codec register accessors by comparing the port accesses they make with an expected
 * list, so the order, width and value of each access all count. One pair of accessors selects and
 * moves a word at once; the other first polls the index port for its ready flag, gives up after a
 * fixed number of reads, and moves two bytes. A last accessor changes the high byte by reading it
 * back. The record and the values that ports read are shared state, so they are reset before each
 * case and loaded before the call.
 */
#include "hw/codec_access.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recording_console.h"
#include "tests/support/recording_ports.h"

namespace {

constexpr uint16_t kBase = 0x530;
constexpr uint16_t kIndexPort = kBase;
// A word access here moves the whole register; the byte accessors use this port for bits 7-0 and
// the next one for bits 15-8.
constexpr uint16_t kDataLow = kBase + 2;
constexpr uint16_t kDataHigh = kBase + 3;
const char kNotReady[] = "Error, WSS registers not ready!\n\r";

class CodecAccessTest : public testing::Test {
 protected:
  void SetUp() override { ResetRecordingPorts(); }
};

struct PlainCase {
  const char* name;
  bool write;
  uint16_t index;
  uint16_t result;  // of a read
  std::vector<PortAccess> expected;
};

TEST_F(CodecAccessTest, PlainPairSelectsThenMovesOneWord) {
  // Register numbers stop at 63. Anything above must touch no port at all, since selecting it
  // could reach a different register, and a refused read gives 0xFFFF.
  const PlainCase kCases[] = {
      {"read 63",
       false,
       63,
       0x1234,
       {{kOutByte, kIndexPort, 63}, {kInWord, kDataLow, 0x1234}}},
      {"read 64 refused", false, 64, 0xFFFF, {}},
      {"read 0xFFFF refused", false, 0xFFFF, 0xFFFF, {}},
      {"write 41",
       true,
       41,
       0,
       {{kOutByte, kIndexPort, 41}, {kOutWord, kDataLow, 0xABCD}}},
      {"write 64 refused", true, 64, 0, {}},
      {"write 0xFFFF refused", true, 0xFFFF, 0, {}},
  };
  for (const PlainCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetRecordingPorts();
    // The port holds 0x1234 even for refused reads, so their 0xFFFF cannot have come from it.
    SetPortReadValue(kDataLow, 0x1234);
    if (c.write) {
      WriteCodecRegister(kBase, c.index, 0xABCD);
    } else {
      EXPECT_EQ(ReadCodecRegister(kBase, c.index), c.result);
    }
    EXPECT_EQ(RecordedAccesses(), c.expected);
  }
}

struct WaitingCase {
  const char* name;
  uint16_t indexPort;  // what the index port reads
  bool write;
  uint16_t index;
  std::vector<PortAccess> expected;
};

TEST_F(CodecAccessTest, WaitingPairKeepsBits7To6AndMovesTwoBytes) {
  // The first index read is the poll that finds bit 7 set, the second supplies the bits to keep.
  // With 0xC5 and register 41 (0x29), 0xC5 & 0xC0 is 0xC0, and 0xC0 | 0x29 gives 0xE9. Register
  // 0x41 is cut to its low six bits, 1, so 0x80 becomes 0x81.
  const WaitingCase kCases[] = {
      {"write 1, port 0xC5",
       0xC5,
       true,
       1,
       {{kInByte, kIndexPort, 0xC5},
        {kInByte, kIndexPort, 0xC5},
        {kOutByte, kIndexPort, 0xC1},
        {kOutByte, kDataLow, 0xCD},
        {kOutByte, kDataHigh, 0xAB}}},
      {"write 0x41 uses bits 5-0",
       0x80,
       true,
       0x41,
       {{kInByte, kIndexPort, 0x80},
        {kInByte, kIndexPort, 0x80},
        {kOutByte, kIndexPort, 0x81},
        {kOutByte, kDataLow, 0xCD},
        {kOutByte, kDataHigh, 0xAB}}},
      {"read 41, port 0xC5",
       0xC5,
       false,
       41,
       {{kInByte, kIndexPort, 0xC5},
        {kInByte, kIndexPort, 0xC5},
        {kOutByte, kIndexPort, 0xE9},
        {kInByte, kDataLow, 0x34},
        {kInByte, kDataHigh, 0x12}}},
  };
  for (const WaitingCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetRecordingPorts();
    SetPortReadValue(kIndexPort, c.indexPort);
    SetPortReadValue(kDataLow, 0x34);
    SetPortReadValue(kDataHigh, 0x12);
    if (c.write) {
      WriteCodecRegisterWhenReady(kBase, c.index, 0xABCD);
    } else {
      EXPECT_EQ(ReadCodecRegisterWhenReady(kBase, c.index), 0x1234);
    }
    EXPECT_EQ(RecordedAccesses(), c.expected);
  }
}

TEST_F(CodecAccessTest, NeverReadyGivesUpAfter1024ReadsAndSkipsTheAccess) {
  SetPortReadValue(kIndexPort, 0x7F);  // every bit but the ready flag
  EXPECT_EQ(WaitCodecReady(kBase), 0);
  EXPECT_EQ(PortAccessCount(), 1024u);
  EXPECT_EQ(CountAccesses(kInByte, kIndexPort), 1024u);

  ResetRecordingPorts();
  SetPortReadValue(kIndexPort, 0x00);
  ResetRecordedOutput();
  // This write and the read after it each poll 1024 times and print one message. The total of 2048
  // accesses, all of them index reads, shows that neither went on to select a register or touch
  // the data.
  WriteCodecRegisterWhenReady(kBase, 1, 0xABCD);
  // After a time-out the read gives 0: see the choice in codec_access.cpp.
  EXPECT_EQ(ReadCodecRegisterWhenReady(kBase, 1), 0);
  EXPECT_EQ(TakeRecordedOutput(), std::string(kNotReady) + kNotReady);
  EXPECT_EQ(PortAccessCount(), 2048u);
  EXPECT_EQ(CountAccesses(kInByte, kIndexPort), 2048u);
}

TEST_F(CodecAccessTest, ReadyOnThe1024thReadStillProceeds) {
  // Queued values are used up before the fixed one, so reads 1 to 1023 see 0x00 and read 1024, the
  // last one allowed, sees 0x80.
  QueuePortRead(kIndexPort, 0x00, 1023);
  SetPortReadValue(kIndexPort, 0x80);
  ResetRecordedOutput();
  WriteCodecRegisterWhenReady(kBase, 1, 0xABCD);
  EXPECT_EQ(TakeRecordedOutput(), "");
  // 1024 polls plus the one read that fetches the index bits to keep.
  EXPECT_EQ(CountAccesses(kInByte, kIndexPort), 1025u);
  const std::vector<PortAccess> kWrites = {{kOutByte, kIndexPort, 0x81},
                                           {kOutByte, kDataLow, 0xCD},
                                           {kOutByte, kDataHigh, 0xAB}};
  // The argument skips the 1025 index reads and leaves just the write itself.
  EXPECT_EQ(RecordedAccesses(1025), kWrites);

  ResetRecordingPorts();
  QueuePortRead(kIndexPort, 0x00, 1023);
  SetPortReadValue(kIndexPort, 0x80);
  // Success hands back the value that the port read, not merely a yes.
  EXPECT_EQ(WaitCodecReady(kBase), 0x80);
  EXPECT_EQ(PortAccessCount(), 1024u);
}

struct ByteWiseCase {
  const char* name;
  uint16_t high;  // what the high data port reads
  std::vector<PortAccess> expected;
};

TEST_F(CodecAccessTest, ByteWiseWriteSetsHighBitsAsTheCodecHoldsThem) {
  // The low byte is replaced, while the high byte is read and ORed with the given bits: 0x40 |
  // 0x01 is 0x41, and 0xFF stays as it is. There is no poll of the index port here.
  const ByteWiseCase kCases[] = {
      {"high 0x40 gains bit 8",
       0x40,
       {{kOutByte, kIndexPort, 1},
        {kOutByte, kDataLow, 0x03},
        {kInByte, kDataHigh, 0x40},
        {kOutByte, kDataHigh, 0x41}}},
      {"high 0xFF unchanged",
       0xFF,
       {{kOutByte, kIndexPort, 1},
        {kOutByte, kDataLow, 0x03},
        {kInByte, kDataHigh, 0xFF},
        {kOutByte, kDataHigh, 0xFF}}},
  };
  for (const ByteWiseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetRecordingPorts();
    SetPortReadValue(kDataHigh, c.high);
    WriteCodecLowByteSetHigh(kBase, 1, 0x03, 0x01);
    EXPECT_EQ(RecordedAccesses(), c.expected);
  }
}

}  // namespace
