// The screen primitives of the platform: BIOS services on MS-DOS, the
// terminal on Linux. Each target binds its own implementation
// (screen_dos.cpp, screen_host.cpp).
#ifndef UI_SCREEN_H_
#define UI_SCREEN_H_

#include <stdint.h>

// Moves the cursor of page 0; only the low 8 bits of row and column count.
void SetCursorPosition(int16_t row, int16_t column);
// Writes one character with its attribute at the cursor, which stays put.
void WriteCellAtCursor(char character, uint8_t attribute);
// Gives the cursor's row and column on page 0: where console output has
// left it, or where the last cell was written.
void ReadCursorPosition(int16_t* row, int16_t* column);
// Clears the whole text screen, and forgets the rows reserved.
void ClearScreen();
// The screen now shown reaches down to row rows - 1, lines still to come
// (a prompt's) included, across the 80 columns. Where the terminal has
// fewer, a notice asks for a larger one first.
void ReserveScreenRows(int16_t rows);

#endif  // UI_SCREEN_H_
