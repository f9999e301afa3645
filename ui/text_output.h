// Text with a colour at a screen position, and the text UI's origin.
#ifndef UI_TEXT_OUTPUT_H_
#define UI_TEXT_OUTPUT_H_

#include <stdint.h>

constexpr uint8_t kAttrYellow = 14;       // banner and questions
constexpr uint8_t kAttrBrightWhite = 15;  // menu lines
// Characters that would reach this column are dropped.
constexpr int16_t kTextColumnLimit = 77;
// The last row of the 25-row text screen.
constexpr int16_t kLastScreenRow = 24;

// Where the program's screens start: the banner's row, and the column of
// the menu's lines (the banner stands two columns to their left).
extern int16_t originRow;
extern int16_t originCol;
// The menu's prompt row, counted from originRow, as the menu was last
// drawn.
extern int16_t promptRowOffset;

// Writes text cell by cell from (row, column); the cursor is left on the
// last cell written.
void WriteTextAt(int16_t row, int16_t column, const char* text,
                 uint16_t attribute);

#endif  // UI_TEXT_OUTPUT_H_
