/*
 * Checks that the mixer calls select a register through the index port and then move one byte
 * through the data port, and that reading the already selected register skips the select.
 */
#include "hw/sb_mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/recording_ports.h"

namespace {

constexpr uint16_t kSbPort = 0x220;
constexpr uint16_t kIndexPort = kSbPort + 4;
constexpr uint16_t kDataPort = kSbPort + 5;

struct MixerAccessCase {
  const char* name;
  void (*access)();
  uint16_t result;  // of the read, when there is one
  std::vector<PortAccess> expected;
};

// The table holds plain function pointers, so its lambdas cannot capture and must leave their
// result in a global.
uint16_t lastRead;

const MixerAccessCase kCases[] = {
    {"write keeps the low byte",
     [] { WriteSbMixer(kSbPort, 0x22, 0x1EE); },
     0,
     {{kOutByte, kIndexPort, 0x22}, {kOutByte, kDataPort, 0xEE}}},
    {"read selects first",
     [] { lastRead = ReadSbMixer(kSbPort, 0x0A); },
     0x5A,
     {{kOutByte, kIndexPort, 0x0A}, {kInByte, kDataPort, 0x5A}}},
    {"read of the selected register",
     [] { lastRead = ReadSelectedSbMixer(kSbPort); },
     0x5A,
     {{kInByte, kDataPort, 0x5A}}},
};

TEST(SbMixerTest, SelectsThenMovesOneByte) {
  for (const MixerAccessCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetRecordingPorts();
    SetPortReadValue(kDataPort, 0x5A);
    // Cleared so that the write case, which expects 0, does not see an earlier read.
    lastRead = 0;
    c.access();
    EXPECT_EQ(lastRead, c.result);
    EXPECT_EQ(RecordedAccesses(), c.expected);
  }
}

}  // namespace
