// The screen and key primitives of the platform: BIOS and DOS services on
// MS-DOS, the terminal on Linux. Each target binds its own implementation.
#ifndef UI_SCREEN_H_
#define UI_SCREEN_H_

#include <stdint.h>

// Moves the cursor of page 0; only the low 8 bits of row and column count.
void SetCursorPosition(int16_t row, int16_t column);
// Writes one character with its attribute at the cursor, which stays put.
void WriteCellAtCursor(char character, uint8_t attribute);
// Clears the whole text screen.
void ClearScreen();
// Waits for one key and gives its code without echo. A key without a
// character gives 0, then its scan code on the next call.
uint8_t ReadKey();
// Non-zero when a key can be read at once; does not take it.
uint16_t KeyWaiting();
// Reads one line, echoed from the cursor, into buffer (capacity bytes) with
// the line end dropped. Input that ends before any character leaves the
// buffer as it was.
void ReadLine(char* buffer, uint16_t capacity);

#endif  // UI_SCREEN_H_
