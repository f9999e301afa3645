/*
 * Makes one WriteTextAt call per case on a freshly reset recorded screen, then compares the row's
 * text, the attribute of the first cell and the final cursor place.
 */
#include "ui/text_output.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_names.h"
#include "tests/support/recording_screen.h"

namespace {

struct WriteCase {
  const char* name;
  int16_t row;
  int16_t column;
  const char* text;
  uint16_t attribute;
  const char* shown;  // what stands from column on
  // The last cell written, not the one after it: 17 characters from column 6 end in column 22.
  int cursorRow;      // where the cursor is left
  int cursorColumn;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
  *out << c.name;
}

// The cursor starts at (2, 3); a call that writes nothing leaves it there.
const WriteCase kWriteCases[] = {
    {"a menu line", 5, 6, "Enter the index: ", 15, "Enter the index: ", 5, 22},
    {"cut before column 77", 1, 70, "ABCDEFGHIJ", 14, "ABCDEFG", 1, 76},
    {"from column 77", 1, 77, "ABC", 14, "", 2, 3},
    {"beyond column 77", 1, 90, "ABC", 14, "", 2, 3},
    {"empty", 4, 0, "", 15, "", 2, 3},
    {"below the screen", 27, 0, "low", 15, "low", 27, 2},
    {"attribute low byte", 0, 0, "x", 0x10E, "x", 0, 0},
};

class WriteTextAtTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteTextAtTest, ShowsTheCellsBeforeColumn77) {
  const WriteCase& c = GetParam();
  ResetRecordingScreen();
  recordingScreen.cursorRow = 2;
  recordingScreen.cursorColumn = 3;
  WriteTextAt(c.row, c.column, c.text, c.attribute);
  std::string expected = std::string(c.column, ' ') + c.shown;
  // The recorded row comes without trailing blanks, so the expected one loses them too. In a row
  // of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, which empties the
  // string.
  expected.erase(expected.find_last_not_of(' ') + 1);
  EXPECT_EQ(RecordedRow(c.row), expected);
  EXPECT_EQ(recordingScreen.cursorRow, c.cursorRow);
  EXPECT_EQ(recordingScreen.cursorColumn, c.cursorColumn);
  if (c.shown[0] != '\0') {
    EXPECT_EQ(RecordedAttribute(c.row, c.column), c.attribute & 0xFF);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteTextAtTest,
                         ::testing::ValuesIn(kWriteCases), CaseName());

}  // namespace
