/*
 * Tries two separate checks of a base and a count of ports, both of which return null for an
 * allowed block and a refusal text otherwise. RefusePortBlock holds a run to the card's usual
 * bases when it is given a limit, whose words go into the refusal; with a null limit it lets other
 * bases through. RefuseSystemBoardBlock takes no limit, so it has no exception for root. The count
 * tells which kind of block is meant, Sound Blaster or WSS.
 */
#include "platform/host/privilege/port_allowlist.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hw/ports.h"
#include "tests/support/case_names.h"

namespace {

struct BaseCase {
  const char* name;
  // Root is passed on as a null limit, any other run as the words "without root".
  bool root;
  uint16_t base;
  uint16_t count;
  // The refused port as the line prints it, in hex without 0x.
  const char* line;  // null: allowed
};

void PrintTo(const BaseCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr const char kSbLine[] =
    "refused the Sound Blaster port %s: without root, only 220, 240, 260 "
    "and 280 may be used";

// A base has to stand in the list of its own kind: 0x220 is refused as a WSS block and 0x530 as a
// Sound Blaster one. A count of 4 is neither kind, so even 0x220 is refused. Root passes here with
// 0xCF4, the very block that the board check below refuses to every run.
const BaseCase kBaseCases[] = {
    {"UserSb220", false, 0x220, kSbPortBlock, nullptr},
    {"UserSb280", false, 0x280, kSbPortBlock, nullptr},
    {"UserSbOnTheResetRegister", false, 0xCF4, kSbPortBlock, "cf4"},
    {"UserSbOnTheCmos", false, 0x6C, kSbPortBlock, "6c"},
    {"UserSbBetweenBases", false, 0x230, kSbPortBlock, "230"},
    {"UserWss530", false, 0x530, kWssPortBlock, nullptr},
    {"UserWssF40", false, 0xF40, kWssPortBlock, nullptr},
    {"UserWssOnAcpi", false, 0x602, kWssPortBlock, "602"},
    {"UserWssAtAnSbBase", false, 0x220, kWssPortBlock, "220"},
    {"UserSbAtAWssBase", false, 0x530, kSbPortBlock, "530"},
    {"UserOtherBlock", false, 0x220, 4, "220"},
    {"RootAnywhere", true, 0xCF4, kSbPortBlock, nullptr},
    {"RootWssAnywhere", true, 0x602, kWssPortBlock, nullptr},
};

// Root's run whose settings file another user may have written is held to
// the same places, and the line says why.
TEST(PortAllowlist, HoldsRootToTheUsualBasesByTheLimitGiven) {
  char line[256] = "";
  const char* limit = "with a settings file that others may write (/x.cfg)";
  // A limit does not shut out a usual base: 0x604 is on the WSS list.
  EXPECT_EQ(nullptr,
            RefusePortBlock(limit, 0x604, kWssPortBlock, line, sizeof(line)));
  ASSERT_NE(nullptr,
            RefusePortBlock(limit, 0x3F8, kWssPortBlock, line, sizeof(line)));
  EXPECT_STREQ(
      "refused the WSS port 3f8: with a settings file that others may write "
      "(/x.cfg), only 530, 604, e80 and f40 may be used",
      line);
}

class PortAllowlist : public testing::TestWithParam<BaseCase> {};

TEST_P(PortAllowlist, AllowsOnlyTheUsualBasesWithoutRoot) {
  const BaseCase& c = GetParam();
  char line[256] = "";
  const char* refused = RefusePortBlock(c.root ? nullptr : "without root",
                                        c.base, c.count, line, sizeof(line));
  if (c.line == nullptr) {
    EXPECT_EQ(nullptr, refused) << line;
    return;
  }
  ASSERT_NE(nullptr, refused);
  std::string text = refused;
  // The space in front makes the port match from its first digit, so that 6c is not found inside a
  // longer number.
  EXPECT_NE(std::string::npos, text.find(std::string(" ") + c.line)) << text;
  if (c.count == kSbPortBlock) {
    char expected[256];
    snprintf(expected, sizeof(expected), kSbLine, c.line);
    EXPECT_EQ(expected, text);
  } else if (c.count == kWssPortBlock) {
    EXPECT_NE(std::string::npos, text.find("530, 604, e80 and f40")) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PortAllowlist, testing::ValuesIn(kBaseCases),
                         CaseName());

// The system board's ports, for every run: a block that reaches any of
// them is refused, one just beside them is not.
struct BoardCase {
  const char* name;
  uint16_t base;
  uint16_t count;
  const char* line;  // null: clear of the board
};

void PrintTo(const BoardCase& c, std::ostream* out) {
  *out << c.name;
}

// A block ends at base + count - 1. Eight ports from 0xCF1 end at 0xCF8 and touch the PCI range,
// while from 0xCF0 they end at 0xCF7 and stay clear; sixteen from 0xCF4 end at 0xD03 and cover it
// whole. 0x100 and 0xD00 are the first ports past each range.
const BoardCase kBoardCases[] = {
    {"FastResetAt92", 0x92, kWssPortBlock,
     "refused the WSS port 92: its ports 92-99 reach the system board's, 0-ff "
     "and cf8-cff, which are never written"},
    {"CmosAt70", 0x70, kSbPortBlock,
     "refused the Sound Blaster port 70: its ports 70-7f reach the system "
     "board's, 0-ff and cf8-cff, which are never written"},
    {"ABlockThatEndsOnTheBoard", 0xF8, kWssPortBlock, "WSS port f8"},
    {"JustPastTheBoard", 0x100, kSbPortBlock, nullptr},
    {"ABlockIntoPciConfig", 0xCF4, kSbPortBlock, "Sound Blaster port cf4"},
    {"ABlockEndingAtPciConfig", 0xCF1, kWssPortBlock, "WSS port cf1"},
    {"ABlockEndingBeforePciConfig", 0xCF0, kWssPortBlock, nullptr},
    {"ABlockPastPciConfig", 0xD00, kSbPortBlock, nullptr},
    {"TheCardsUsualPlace", 0x220, kSbPortBlock, nullptr},
};

class SystemBoardPorts : public testing::TestWithParam<BoardCase> {};

TEST_P(SystemBoardPorts, AreRefusedToEveryRun) {
  const BoardCase& c = GetParam();
  char line[256] = "";
  const char* refused =
      RefuseSystemBoardBlock(c.base, c.count, line, sizeof(line));
  if (c.line == nullptr) {
    EXPECT_EQ(nullptr, refused) << line;
    return;
  }
  ASSERT_NE(nullptr, refused);
  EXPECT_NE(std::string::npos, std::string(refused).find(c.line)) << refused;
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemBoardPorts,
                         testing::ValuesIn(kBoardCases), CaseName());

}  // namespace
