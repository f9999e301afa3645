// The program's own lines: the bytes of a name from outside that a
// terminal would act on are shown escaped, printable UTF-8 as it is.
#include "platform/host/process/host_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/case_names.h"

namespace {

struct EscapeCase {
  const char* name;
  const char* text;
  const char* shown;
};

void PrintTo(const EscapeCase& c, std::ostream* out) {
  *out << c.name;
}

const EscapeCase kEscapeCases[] = {
    {"plain", "/home/me/dosmixer.cfg", "/home/me/dosmixer.cfg"},
    {"escape sequence", "a\x1b[2Jb", "a\\x1b[2Jb"},
    {"line feed and return", "a\nb\rc", "a\\x0ab\\x0dc"},
    {"tab and delete", "a\tb\x7f", "a\\x09b\\x7f"},
    {"utf-8 letters", "d\xc3\xbcr/\xe6\x97\xa5", "d\xc3\xbcr/\xe6\x97\xa5"},
    {"c1 control",
     "a\xc2\x9b"
     "31m",
     "a\\xc2\\x9b31m"},
    {"lone high byte",
     "a\x9b"
     "b\xff",
     "a\\x9bb\\xff"},
    {"cut sequence", "a\xe6\x97", "a\\xe6\\x97"},
    {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
};

class EscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, ShowsWhatATerminalWouldActOn) {
  const EscapeCase& c = GetParam();
  char shown[128];
  EXPECT_EQ(std::string(c.shown).size(),
            EscapeUnprintable(c.text, shown, sizeof shown));
  EXPECT_STREQ(c.shown, shown);
  char line[160];
  FormatHostLine(line, sizeof line, "refused %s: no", c.text);
  EXPECT_EQ(std::string("27brt40t: refused ") + c.shown + ": no\n", line);
}

INSTANTIATE_TEST_SUITE_P(Texts, EscapeTest, testing::ValuesIn(kEscapeCases),
                         CaseName());

// An escape is never cut in half where the room ends.
TEST(Escape, CutsOnlyWholeEscapes) {
  char shown[6];
  EXPECT_EQ(4u, EscapeUnprintable("\x1b\x1b", shown, sizeof shown));
  EXPECT_STREQ("\\x1b", shown);
}

}  // namespace
