// The DOS runtime's formatter and strings, built for the host and held
// against the host's C library. (A binary of its own: the unit tests link
// the host's versions of the same functions.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "base/clib.h"

namespace {

struct FormatCase {
  const char* format;
  // Chooses which of text and number is passed, since each format takes exactly one argument.
  bool isText;
  int number;
  const char* text;
  // Counts the terminator: 4 leaves room for three characters.
  uint16_t capacity;
};

const FormatCase kFormatCases[] = {
    {"%d", false, 0, nullptr, 64},
    {"%d", false, -5, nullptr, 64},
    {"%d", false, -32768, nullptr, 64},
    {"Volume=%d\n", false, 32767, nullptr, 64},
    {"%u", false, 65535, nullptr, 64},
    {"SBAddr=%x\n\n", false, 0x220, nullptr, 64},
    {"%x", false, 0, nullptr, 64},
    {"WSS base%d=", false, 7, nullptr, 64},
    {"reg=%02x\n\r", false, 0x0A, nullptr, 64},
    {"reg=%02x\n\r", false, 0xEE, nullptr, 64},
    {"reg=%04x\n\r", false, 0x0404, nullptr, 64},
    {"reg=%04x\n\r", false, 0xFFFF, nullptr, 64},
    {"%01X. ", false, 11, nullptr, 64},
    {"%01X. ", false, 1, nullptr, 64},
    {"[%s]", true, 0, "", 64},
    {"VidName=%s\n", true, 0, "VIDEO1234", 64},
    {"%-26s = ", true, 0, "1. Set the Master Volume", 64},
    {"%-26s|", true, 0, "A label longer than its field", 64},
    // Output that does not fit is cut and still terminated.
    {"%s", true, 0, "abcdef", 4},
    {"%-26s = ", true, 0, "1. Set the Master Volume", 10},
    {"%04x", false, 0x1234, nullptr, 3},
    {"%d", false, -12345, nullptr, 2},
    {"%s", true, 0, "abc", 1},
};

TEST(DosFormatText, MatchesTheHostLibrary) {
  for (const FormatCase& row : kFormatCases) {
    SCOPED_TRACE(row.format);
    char expected[128];
    char got[128];
    // The filler makes a stray write visible; 128 bytes leave room past the largest capacity, 64.
    memset(got, '#', sizeof got);
    int length;
    if (row.isText) {
      snprintf(expected, row.capacity, row.format, row.text);
      length = FormatText(got, row.capacity, row.format, row.text);
    } else {
      snprintf(expected, row.capacity, row.format, row.number);
      length = FormatText(got, row.capacity, row.format, row.number);
    }
    EXPECT_STREQ(expected, got);
    // FormatText returns the length after cutting, unlike snprintf: "abcdef" at capacity 4 gives
    // 3, where snprintf returns 6. Hence the comparison with strlen, not with snprintf's result.
    EXPECT_EQ(static_cast<int>(strlen(expected)), length);
    EXPECT_EQ('#', got[row.capacity]) << "written past the buffer";
  }
}

// With no room even for a terminator, the buffer must stay untouched.
TEST(DosFormatText, NoCapacityWritesNothing) {
  char got[4] = "xyz";
  EXPECT_EQ(0, FormatText(got, 0, "%d", 5));
  EXPECT_STREQ("xyz", got);
}

struct CopyCase {
  const char* source;
  uint16_t capacity;
  const char* expected;
};

// At capacity 5 four characters and the terminator fit, so "dosmixer.cfg" becomes "dosm"; at 1
// only the terminator does.
const CopyCase kCopyCases[] = {
    {"C:\\MIXER\\", 16, "C:\\MIXER\\"},
    {"dosmixer.cfg", 5, "dosm"},
    {"abc", 1, ""},
};

TEST(DosCopyText, CutsToCapacity) {
  for (const CopyCase& row : kCopyCases) {
    SCOPED_TRACE(row.source);
    char got[32];
    memset(got, '#', sizeof got);
    CopyText(got, row.source, row.capacity);
    EXPECT_STREQ(row.expected, got);
    EXPECT_EQ('#', got[row.capacity]);
  }
}

TEST(DosCompareText, OrdersLikeTheHostLibrary) {
  // The "\xFF" pair shows whether bytes compare as unsigned, as strncmp does it; as signed chars,
  // 0xFF would sort before "A". The last pair differs only where the shorter name ends.
  const char* pairs[][2] = {{"ABC", "ABC"},
                            {"ABC", "ABD"},
                            {"AB", "ABC"},
                            {"\xFF", "A"},
                            {"27BRT40T.EXE", "27BRT40T"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair[0]);
    int want = strncmp(pair[0], pair[1], 12);
    int got = CompareText(pair[0], pair[1], 12);
    // Only the sign is compared, because the C standard leaves the size of strncmp's result open.
    EXPECT_EQ(want < 0, got < 0);
    EXPECT_EQ(want == 0, got == 0);
  }
  // The limit stops the comparison before the fourth character, the only one that differs.
  EXPECT_EQ(0, CompareText("ABCx", "ABCy", 3));
  EXPECT_EQ(3, TextLength("abc"));
}

}  // namespace
