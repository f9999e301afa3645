// Text with a colour at a screen position, one cell at a time, as the BIOS
// writes it: each cell is placed by moving the cursor there first, so the
// cursor ends on the last cell written and a line read next echoes there.
#include "ui/text_output.h"

#include "ui/screen.h"

int16_t originRow = 3;
int16_t originCol = 6;
int16_t promptRowOffset;

void WriteTextAt(int16_t row, int16_t column, const char* text,
                 uint16_t attribute) {
  for (const char* cell = text; *cell != '\0'; ++cell) {
    if (column >= kTextColumnLimit) return;
    SetCursorPosition(row, column);
    WriteCellAtCursor(*cell, static_cast<uint8_t>(attribute & 0xFF));
    ++column;
  }
}
