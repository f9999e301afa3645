/*
 * Checks the port grants and the accesses behind them against a fake of the raw port calls, which
 * logs them as text. GrantIoBlock has to come before IoAccess: the grants are state of the whole
 * process, and an access is tested against them. Cases in which the program ends run in a child of
 * EXPECT_EXIT, and the exit status tells a refused access (2) from a failed grant (1).
 */
#include "platform/host/privilege/io_ports.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_io_raw.h"

namespace {

using Log = std::vector<std::string>;

// Every test starts with no grants and an empty log. Without ForgetIoGrants a block granted by an
// earlier test would not be asked for again, and NoAccessBeforeAGrant could find it open.
class IoPortsTest : public testing::Test {
 protected:
  void SetUp() override {
    ForgetIoGrants();
    ResetFakeIo();
  }
};

// Each block is asked for once, and only the card's two blocks are.
TEST_F(IoPortsTest, AsksForEachBlockOnce) {
  GrantIoBlock(0x220, 16);
  GrantIoBlock(0x530, 8);
  GrantIoBlock(0x220, 16);
  EXPECT_EQ((Log{"grant 220+16", "grant 530+8"}), FakeIoLog());
}

struct AccessCase {
  const char* name;
  PortCycle cycle;
  uint16_t port;
  uint16_t value;
  // For a write the value itself, for a read what the fake answers: 0x5A for a byte, 0x5A5A for a
  // word.
  uint16_t result;
  const char* logged;
};

void PrintTo(const AccessCase& row, std::ostream* out) {
  *out << row.name;
}

// Inside the blocks every access reaches the port as it was asked: a word
// stays one 16-bit cycle.
const AccessCase kInside[] = {
    {"MixerIndexByte", kCycleOutByte, 0x224, 0x22, 0x22, "outb 224 22"},
    {"MixerDataRead", kCycleInByte, 0x225, 0, 0x5A, "inb 225"},
    {"LastSbPort", kCycleInByte, 0x22F, 0, 0x5A, "inb 22f"},
    {"CodecDataWord", kCycleOutWord, 0x532, 0xBEEF, 0xBEEF, "outw 532 beef"},
    {"CodecWordRead", kCycleInWord, 0x532, 0, 0x5A5A, "inw 532"},
    {"LastCodecWord", kCycleInWord, 0x536, 0, 0x5A5A, "inw 536"},
};

class IoAccessTest : public IoPortsTest,
                     public testing::WithParamInterface<AccessCase> {};

TEST_P(IoAccessTest, ReachesThePort) {
  const AccessCase& row = GetParam();
  GrantIoBlock(0x220, 16);
  GrantIoBlock(0x530, 8);
  // Empties the log of the two grant entries, so that it must hold the access alone; the grants
  // themselves stay, or IoAccess would stop the program.
  ResetFakeIo();
  EXPECT_EQ(row.result, IoAccess(row.cycle, row.port, row.value));
  EXPECT_EQ(Log{row.logged}, FakeIoLog());
}

INSTANTIATE_TEST_SUITE_P(Blocks, IoAccessTest, testing::ValuesIn(kInside),
                         [](const testing::TestParamInfo<AccessCase>& info) {
                           return std::string(info.param.name);
                         });

struct RefusedCase {
  const char* name;
  PortCycle cycle;
  // A word also takes the next port: at 0x537 it reaches 0x538, one past the end of 0x530+8.
  uint16_t port;
};

void PrintTo(const RefusedCase& row, std::ostream* out) {
  *out << row.name;
}

// Outside the blocks nothing is touched: the program stops with status 2.
const RefusedCase kOutside[] = {
    {"BelowSb", kCycleInByte, 0x21F},
    {"AboveSb", kCycleOutByte, 0x230},
    {"AboveCodec", kCycleInByte, 0x538},
    {"WordAcrossTheCodecEnd", kCycleInWord, 0x537},
    {"AcpiBlock", kCycleOutWord, 0x604},
};

class IoRefusedTest : public IoPortsTest,
                      public testing::WithParamInterface<RefusedCase> {};

void AccessOutside(const RefusedCase& row) {
  GrantIoBlock(0x220, 16);
  GrantIoBlock(0x530, 8);
  IoAccess(row.cycle, row.port, 0);
  // Reached only when the access was let through.
  fprintf(stderr, "%zu\n", FakeIoLog().size());
  // A status other than 2 fails the case, so an access let through cannot pass for a refusal.
  exit(0);
}

TEST_P(IoRefusedTest, StopsWithoutTouchingThePort) {
  EXPECT_EXIT(AccessOutside(GetParam()), testing::ExitedWithCode(2),
              "^27brt40t: refused a (byte|word) access to port [0-9a-f]+, "
              "outside the card's ports \\(220-22f, 530-537\\)\n$");
}

INSTANTIATE_TEST_SUITE_P(Blocks, IoRefusedTest, testing::ValuesIn(kOutside),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(IoPortsTest, NoAccessBeforeAGrant) {
  EXPECT_EXIT(IoAccess(kCycleInByte, 0x224, 0), testing::ExitedWithCode(2),
              "outside the card's ports \\(none\\)");
}

// Without the right: the ports, what is needed, status 1.
TEST_F(IoPortsTest, WithoutTheRightSaysWhatIsNeeded) {
  SetFakeGrantError(EPERM);
  EXPECT_EXIT(
      GrantIoBlock(0x240, 16), testing::ExitedWithCode(1),
      "^27brt40t: no right to ports 240-24f; run it as root \\(sudo\\), "
      "or give the audio group the right once: sudo chgrp audio /[^ ]+ "
      "&& sudo chmod 0750 /[^ ]+ && sudo setcap cap_sys_rawio\\+ep /[^ ]+\n$");
}

TEST_F(IoPortsTest, OtherGrantFailuresNameTheReason) {
  SetFakeGrantError(EINVAL);
  EXPECT_EXIT(GrantIoBlock(0x530, 8), testing::ExitedWithCode(1),
              "^27brt40t: cannot have ports 530-537: Invalid argument\n$");
}

// A base near the top is cut at the last port; the wrapped ports stay out.
TEST_F(IoPortsTest, ABlockPastTheLastPortIsCut) {
  // 0xFFF8 + 16 is 0x10008, eight past the end of the 16-bit port space, so 8 ports are granted.
  // Taken modulo 0x10000 the rest would be ports 0 to 7, which is why port 2 is tried below.
  GrantIoBlock(0xFFF8, 16);
  EXPECT_EQ(Log{"grant fff8+8"}, FakeIoLog());
  EXPECT_EXIT(IoAccess(kCycleInByte, 0x0002, 0), testing::ExitedWithCode(2),
              "port 2,");
}

}  // namespace
