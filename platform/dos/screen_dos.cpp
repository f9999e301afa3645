// The screen primitives on MS-DOS, through the video BIOS on page 0. The
// BIOS writes a cell at any row, also below the last row of the screen,
// where the cell simply does not show.
#include <stdint.h>

#include "platform/dos/dos_services.h"
#include "ui/screen.h"

namespace {

constexpr uint16_t kSetCursor = 0x0200;
constexpr uint16_t kWriteCell = 0x0900;      // character and attribute, no move
constexpr uint16_t kScrollUpClear = 0x0600;  // AL = 0 clears the window
constexpr uint16_t kPage0 = 0x0000;
constexpr uint16_t kBlankAttribute = 0x0700;  // BH: grey on black

// The BIOS data area keeps the text screen's size.
constexpr uint16_t kBiosDataSegment = 0x0040;
constexpr uint16_t kScreenColumns = 0x004A;
constexpr uint16_t kScreenLastRow = 0x0084;  // 0 on adapters that lack it

uint16_t RowColumn(int16_t row, int16_t column) {
  return static_cast<uint16_t>(((row & 0xFF) << 8) | (column & 0xFF));
}

}  // namespace

void SetCursorPosition(int16_t row, int16_t column) {
  CallVideoBios(kSetCursor, kPage0, 0, RowColumn(row, column));
}

void WriteCellAtCursor(char character, uint8_t attribute) {
  CallVideoBios(kWriteCell | static_cast<uint8_t>(character),
                kPage0 | attribute, 1, 0);
}

void ReadCursorPosition(int16_t* row, int16_t* column) {
  uint16_t position = ReadVideoCursor();
  *row = static_cast<int16_t>(position >> 8);
  *column = static_cast<int16_t>(position & 0xFF);
}

// The PC's text screen is the screen: there is no smaller one to refuse.
void ReserveScreenRows(int16_t) {}

void ClearScreen() {
  uint8_t columns = ReadFarByte(kBiosDataSegment, kScreenColumns);
  uint8_t lastRow = ReadFarByte(kBiosDataSegment, kScreenLastRow);
  if (columns == 0) columns = 80;
  if (lastRow == 0) lastRow = 24;
  CallVideoBios(kScrollUpClear, kBlankAttribute, 0,
                RowColumn(lastRow, columns - 1));
  SetCursorPosition(0, 0);
}
