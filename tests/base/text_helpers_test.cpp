/*
 * Checks the number parsers in hex and decimal and the text search, edge inputs such as null and
 * empty text included.
 */
#include "base/text_helpers.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
  const char* text;
  uint32_t hex;
  uint32_t decimal;
};

TEST(ParseNumber, Table) {
  // Overflow keeps the low 32 bits: "100000005" as hex leaves 5. A space ends the number, but a
  // comma spoils it.
  const ParseCase kCases[] = {
      {nullptr, 0, 0},     {"", 0, 0},
      {"   ", 0, 0},       {"  12", 0x12, 12},
      {"12 34", 0x12, 12}, {"\t12", 0, 0},
      {"ffFF", 0xFFFF, 0}, {"100000005", 5, 100000005},
      {"12,", 0, 0},       {"4294967296", 0x94967296, 0},
  };
  for (const ParseCase& c : kCases) {
    SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
    EXPECT_EQ(c.hex, ParseHexNumber(c.text));
    EXPECT_EQ(c.decimal, ParseDecimalNumber(c.text));
  }
}

TEST(FindText, FirstPlaceOrNone) {
  const char* text = "ABCABC";
  EXPECT_EQ(text + 1, FindText(text, "BC"));
  EXPECT_EQ(nullptr, FindText(text, "CB"));
  EXPECT_EQ(nullptr, FindText("", ""));
  EXPECT_EQ(nullptr, FindText("AB", "ABC"));
}

}  // namespace
