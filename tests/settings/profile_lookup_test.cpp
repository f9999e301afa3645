/*
 * Looks up single keys in small profile files and checks both the return value and what was
 * stored. Each table row gives the file's text, the section and key, the type and size asked for,
 * and the outcome: 0 with a value, or 1 with the destination unchanged. The shared test body
 * writes the file, presets the destination and calls GetProfileValue. A second table runs the two
 * line-rewriting functions on their own, without a file.
 */
#include "settings/profile_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "base/clib.h"
#include "tests/support/case_names.h"
#include "tests/support/settings_files.h"

namespace {

// No case expects this number, so finding it afterwards shows that nothing was stored.
constexpr uint32_t kUntouched = 0xDEADBEEF;

// One lookup in a small file. A result of 1 must leave the destination
// untouched.
struct LookupCase {
  const char* name;
  const char* file;  // null: no file at all
  const char* section;
  const char* key;
  uint16_t type;
  // Bytes at the destination. For text this includes the terminator, so 10 takes nine characters
  // and refuses ten.
  uint16_t size;
  uint16_t result;
  uint32_t number = 0;         // numbers: the value stored
  // Stays null in refused text cases, where the test compares with the preset text instead.
  const char* text = nullptr;  // text: the value stored
};

void PrintTo(const LookupCase& c, std::ostream* out) {
  *out << c.name;
}

const std::string kLongLine(511, 'X');
// K=7 follows 511 other characters on the same line, and LongLineSplit still expects 7: the rest
// of an overlong line is examined as a line of its own. Both strings must be defined above the
// table, which takes this one's c_str() while it is being initialized.
const std::string kSplitLine = "[S]\n" + kLongLine + "K=7\n";

// A malformed number is not a refusal: "5x" and "0x530" return 0 and store 0, while a missing key
// returns 1. Large numbers keep their low bits: 4294967301 is 2^32 + 5 and gives 5, and 65537
// stored in two bytes gives 1. A section matches when the name occurs anywhere in its header line,
// so SOUNDBLASTER finds [SoundBlaster2].
const LookupCase kLookupCases[] = {
    {"AnyCase", "[soundblaster]\nmastervolume=5\n", "SOUNDBLASTER",
     "MASTERVOLUME", kProfileDecimal, 4, 0, 5, nullptr},
    {"IndentedHeaderIsNone", " [S]\nK=5\n", "S", "K", kProfileDecimal, 4, 1},
    {"IndentedKey", "[S]\n   K=5\n", "S", "K", kProfileDecimal, 4, 0, 5},
    {"BlankBeforeEquals", "[S]\nK =5\n", "S", "K", kProfileDecimal, 4, 1},
    {"BlankAfterEquals", "[S]\nK= 5\n", "S", "K", kProfileDecimal, 4, 0, 5},
    {"CommentCut", "[S]\nK=5   ; loud\n", "S", "K", kProfileDecimal, 4, 0, 5},
    {"TrailingLetter", "[S]\nK=5x\n", "S", "K", kProfileDecimal, 4, 0, 0},
    {"Sign", "[S]\nK=-1\n", "S", "K", kProfileDecimal, 4, 0, 0},
    {"HexDigitInDecimal", "[S]\nK=1A\n", "S", "K", kProfileDecimal, 4, 0, 0},
    {"EmptyValue", "[S]\nK=\n", "S", "K", kProfileDecimal, 4, 0, 0},
    {"TabBeforeNumber", "[S]\nK=\t5\n", "S", "K", kProfileDecimal, 4, 0, 0},
    {"TabsAtEnd", "[S]\nK=5\t\t\n", "S", "K", kProfileDecimal, 4, 0, 5},
    {"Hex", "[S]\nK=530\n", "S", "K", kProfileHex, 4, 0, 0x530},
    {"HexPrefix", "[S]\nK=0x530\n", "S", "K", kProfileHex, 4, 0, 0},
    {"HexSuffix", "[S]\nK=530h\n", "S", "K", kProfileHex, 4, 0, 0},
    {"NameBehindComment", "[X] ;SB\nK=5\n", "SB", "K", kProfileDecimal, 4, 0,
     5},
    {"NameInsideLonger", "[SoundBlaster2]\nK=5\n", "SOUNDBLASTER", "K",
     kProfileDecimal, 4, 0, 5},
    {"KeyAboveHeader", "K=5\n[S]\nJ=1\n", "S", "K", kProfileDecimal, 4, 1},
    {"KeyInLaterSameSection", "[S]\nJ=1\n[T]\n[S]\nK=5\n", "S", "K",
     kProfileDecimal, 4, 1},
    {"IndentedBracketKeepsSection", "[S]\n [T]\nK=5\n", "S", "K",
     kProfileDecimal, 4, 0, 5},
    {"FirstKeyDecides", "[S]\nK=5\nK=6\n", "S", "K", kProfileDecimal, 4, 0, 5},
    {"RefusedFirstKeyDecides", "[S]\nK=ABCDEFGHIJ\nK=OK\n", "S", "K",
     kProfileText, 10, 1},
    {"NineCharacterName", "[S]\nK=abcdefghi\n", "S", "K", kProfileText, 10, 0,
     0, "ABCDEFGHI"},
    {"TenCharacterName", "[S]\nK=abcdefghij\n", "S", "K", kProfileText, 10, 1},
    {"QuotesKeepCase", "[S]\nK=\"Ab\"\n", "S", "K", kProfileText, 10, 0, 0,
     "\"Ab\""},
    {"SemicolonInQuotes", "[S]\nK=\"a;b\"\n", "S", "K", kProfileText, 10, 0, 0,
     "\"a"},
    {"HighBytesStripped", "[S]\n\x80\xff-K=5\n", "S", "K", kProfileDecimal, 4,
     0, 5},
    {"LongLineSplit", kSplitLine.c_str(), "S", "K", kProfileDecimal, 4, 0, 7},
    {"Size2LowBits", "[S]\nK=65537\n", "S", "K", kProfileDecimal, 2, 0, 1},
    {"OtherSizeRefused", "[S]\nK=5\n", "S", "K", kProfileDecimal, 3, 1},
    {"Wraps32Bits", "[S]\nK=4294967301\n", "S", "K", kProfileDecimal, 4, 0, 5},
    // A carriage return ends a line's content, as a line feed or ";" does;
    // only a CR LF pair ends the line itself.
    {"LoneCrAfterValue", "[S]\nK=6\rx\n", "S", "K", kProfileDecimal, 4, 0, 6},
    {"CrInsideKey", "[S]\nK\rJ=6\n", "S", "KJ", kProfileDecimal, 4, 1},
    {"CrLfFile", "[S]\r\nJ=1\r\nK=6\r\n", "S", "K", kProfileDecimal, 4, 0, 6},
    {"CrOnlyFileIsOneLine", "[S]\rK=6\rJ=1\r", "S", "K", kProfileDecimal, 4, 1},
    {"EmptyFile", "", "S", "K", kProfileDecimal, 4, 1},
    {"NoSection", "[T]\nK=5\n", "S", "K", kProfileDecimal, 4, 1},
    {"NoFile", nullptr, "S", "K", kProfileDecimal, 4, 1},
};

class ProfileLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(ProfileLookup, StoresOrRefuses) {
  const LookupCase& c = GetParam();
  ScratchDirectory scratch;
  std::string path = scratch.File("test.ini");
  // Null leaves the path without a file, whereas an empty string creates a file of length 0; the
  // two are separate cases.
  if (c.file != nullptr) WriteWholeFile(path, c.file);
  uint32_t number = kUntouched;
  char text[16] = "untouched";
  // The casts give both branches one type; char* and uint32_t* have no common type for the
  // conditional operator.
  void* destination = c.type == kProfileText ? static_cast<void*>(text)
                                             : static_cast<void*>(&number);
  EXPECT_EQ(c.result, GetProfileValue(path.c_str(), c.section, c.key, c.type,
                                      destination, c.size));
  if (c.type == kProfileText) {
    EXPECT_STREQ(c.result == 0 ? c.text : "untouched", text);
  } else if (c.result != 0) {
    EXPECT_EQ(kUntouched, number);
  } else if (c.size == 2) {
    // A two-byte store must leave the upper half alone. For 65537 the low word becomes 1, so the
    // variable reads 0xDEAD0001 on a little-endian machine.
    EXPECT_EQ((kUntouched & 0xFFFF0000u) | c.number, number);
  } else {
    EXPECT_EQ(c.number, number);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileLookup, testing::ValuesIn(kLookupCases),
                         CaseName());

// The two passes over a line read from the file, each a function that
// rewrites the line in place.
struct LinePassCase {
  void (*pass)(char* line);
  const char* line;
  const char* expected;
};

TEST(ProfileLinePasses, Table) {
  // Cleaning drops blanks and signs ahead of the key and cuts at a semicolon. In the upper-case
  // pass an unclosed quote protects the rest of the line, so a"bc becomes A"bc.
  const LinePassCase kCases[] = {
      {CleanProfileLine, "  KEY=5  \t\r\n", "KEY=5"},
      {CleanProfileLine, "KEY=5;X", "KEY=5"},
      {CleanProfileLine, "\"-/KEY=5", "KEY=5"},
      {CleanProfileLine, " ;KEY=5", ""},
      {CleanProfileLine, "  \t ", ""},
      {CleanProfileLine, "\xc3\xa9KEY", "KEY"},
      {UpperCaseOutsideQuotes, "ab\"cd\"ef", "AB\"cd\"EF"},
      {UpperCaseOutsideQuotes, "a\"bc", "A\"bc"},
      {UpperCaseOutsideQuotes, "x1_{z}", "X1_{Z}"},
  };
  for (const LinePassCase& c : kCases) {
    char line[32];
    // The passes write into their argument, so each literal is first copied to a writable buffer.
    CopyText(line, c.line, sizeof line);
    c.pass(line);
    EXPECT_STREQ(c.expected, line) << c.line;
  }
}

}  // namespace
