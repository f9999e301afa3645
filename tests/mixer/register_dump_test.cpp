/*
 * Checks the two register dumps against recorded ports, both for the text printed and for the
 * exact port accesses. Each test queues the reads, runs one dump at a base address and compares
 * the console output, then the trace. The ports and the output are recorded in shared state, so
 * both are reset before the dump runs.
 */
#include "mixer/register_dump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recording_console.h"
#include "tests/support/recording_ports.h"

namespace {

TEST(RegisterDump, CodecPortsRawThenTheMpu401Register) {
  ResetRecordingPorts();
  const uint16_t kBytes[] = {0xAC, 0xFF, 0x10, 0x0A, 0x00, 0x01, 0xEE, 0x7F};
  for (uint16_t i = 0; i < 8; ++i) QueuePortRead(0x530 + i, kBytes[i]);
  // Port 0x532 is read twice: the raw pass takes the 0x10 queued above as a byte, and this word
  // answers after index 16 is selected.
  QueuePortRead(0x532, 0x0404);
  ResetRecordedOutput();
  DumpCodecRegisters(0x530);
  EXPECT_EQ(TakeRecordedOutput(),
            "WSS base0=ac\n\rWSS base1=ff\n\rWSS base2=10\n\r"
            "WSS base3=0a\n\rWSS base4=00\n\rWSS base5=01\n\r"
            "WSS base6=ee\n\rWSS base7=7f\n\r"
            "mpu401 mixer reg=0404\n\r");
  // No index is written before the raw reads.
  std::vector<PortAccess> expected;
  for (uint16_t i = 0; i < 8; ++i) {
    expected.push_back({kInByte, static_cast<uint16_t>(0x530 + i), kBytes[i]});
  }
  expected.push_back({kOutByte, 0x530, 16});
  expected.push_back({kInWord, 0x532, 0x0404});
  EXPECT_EQ(RecordedAccesses(), expected);
}

TEST(RegisterDump, MixerWaveOpl3AndMaster) {
  ResetRecordingPorts();
  QueuePortRead(0x245, 0xEE);
  QueuePortRead(0x245, 0x0A);
  QueuePortRead(0x245, 0x88);
  ResetRecordedOutput();
  DumpSbMixerRegisters(0x240);
  EXPECT_EQ(TakeRecordedOutput(),
            "SB wave mixer reg=ee\n\rSB opl3 mixer reg=0a\n\r"
            "SB index22h=88\n\r");
  // The index port is base + 4 and the data port base + 5. Each read needs its own index write
  // first, and the order is 04, 26, 22.
  const std::vector<PortAccess> kExpected = {
      {kOutByte, 0x244, 0x04}, {kInByte, 0x245, 0xEE},  {kOutByte, 0x244, 0x26},
      {kInByte, 0x245, 0x0A},  {kOutByte, 0x244, 0x22}, {kInByte, 0x245, 0x88}};
  EXPECT_EQ(RecordedAccesses(), kExpected);
}

}  // namespace
