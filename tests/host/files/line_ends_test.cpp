/*
 * Feeds rows of printed texts through EndLinesWithLf and compares the joined output with what the
 * row expects: a line end made of LF and CR, in either order, comes out as one LF, while a CR or
 * LF without its partner passes through unchanged.
 */
#include "platform/host/files/line_ends.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_names.h"

namespace {

struct LineEndCase {
  const char* name;
  std::vector<std::string> texts;  // printed one after the other
  std::string output;
};

void PrintTo(const LineEndCase& row, std::ostream* out) {
  *out << row.name;
}

const LineEndCase kCases[] = {
    {"DosPair",
     {"Error, SB hardware may not exist at I/O port 240\n\r"},
     "Error, SB hardware may not exist at I/O port 240\n"},
    {"CrLfBeforeTheLine",
     {"\r\nError, Can't write\n\r"},
     "\nError, Can't write\n"},
    {"PairCutBetweenTexts", {"\n", "\rNote\n\r"}, "\nNote\n"},
    {"BlankLines", {"\n\r\n\r", "\r\nError\n\r"}, "\n\n\nError\n"},
    {"LoneLfStays", {"27brt40t: line\n", "next\n"}, "27brt40t: line\nnext\n"},
    {"LoneCrStays", {"50%\r60%"}, "50%\r60%"},
    {"CrAfterTextIsNoPair", {"a\n", "b", "\rc"}, "a\nb\rc"},
};

class LineEndTest : public testing::TestWithParam<LineEndCase> {};

// Each text goes through a small buffer, so that a pair falls on the cut.
TEST_P(LineEndTest, EndsLinesWithLfAlone) {
  // One state serves all texts of a row. In PairCutBetweenTexts the first text ends in LF and the
  // second opens with CR; what the state keeps from the first call lets that CR be dropped.
  LineEnds state;
  std::string printed;
  for (const std::string& text : GetParam().texts) {
    const char* rest = text.c_str();
    while (*rest != '\0') {
      char out[4];
      rest = EndLinesWithLf(rest, out, sizeof out, &state);
      printed += out;
    }
  }
  EXPECT_EQ(GetParam().output, printed);
}

INSTANTIATE_TEST_SUITE_P(Texts, LineEndTest, testing::ValuesIn(kCases),
                         CaseName());

}  // namespace
