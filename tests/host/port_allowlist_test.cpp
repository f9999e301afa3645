/*
 * Checks which base ports RefusePortBlock lets a user without root claim, and what it says when it
 * refuses. A null result means allowed; otherwise the result is the line to show. The block size
 * selects the list of bases, so the same base can pass for one size and fail for another.
 */
#include "platform/host/port_allowlist.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hw/ports.h"
#include "tests/support/case_names.h"

namespace {

struct BaseCase {
  const char* name;
  bool root;
  uint16_t base;
  uint16_t count;
  const char* line;  // null: allowed
};

void PrintTo(const BaseCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr const char kSbLine[] =
    "refused the Sound Blaster port %s: without root, only 220, 240, 260 "
    "and 280 may be used";

// 0x220 passes with the Sound Blaster size but fails with the WSS size and with 4. 0x230 lies
// between two listed bases, so a mere range test from 220 to 280 would wrongly let it pass.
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

class PortAllowlist : public testing::TestWithParam<BaseCase> {};

TEST_P(PortAllowlist, AllowsOnlyTheUsualBasesWithoutRoot) {
  const BaseCase& c = GetParam();
  char line[256] = "";
  const char* refused =
      RefusePortBlock(c.root, c.base, c.count, line, sizeof(line));
  if (c.line == nullptr) {
    EXPECT_EQ(nullptr, refused) << line;
    return;
  }
  ASSERT_NE(nullptr, refused);
  std::string text = refused;
  // This holds for any block size; the stricter checks below need a size that has a list of its
  // own.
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

}  // namespace
