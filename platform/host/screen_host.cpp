// The screen primitives on a Linux terminal. The cells live in an
// 80x25 grid, as in the PC's text page; curses shows it from the top left,
// or from lower down where the cursor would be below the terminal's last
// row. A terminal smaller than the rows the screen reserves shows a notice
// instead. The grid goes to the terminal only when the program waits for
// input, and then only the cells that changed are sent: erase, draw,
// refresh, never a forced repaint.
#include "platform/host/screen_host.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/host/process/clib_hooks.h"
#include "platform/host/terminal/curses_library.h"
#include "platform/host/terminal/terminal_session.h"
#include "ui/screen.h"

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;
constexpr uint8_t kBlankAttribute = 0x07;  // a cleared cell: grey on black

struct Cell {
  char character;
  uint8_t attribute;
};

static Cell cells[kScreenRows][kScreenColumns];
static int cursorRow = 0;
static int cursorColumn = 0;
static bool changed = true;
static int reservedRows = 0;
static bool noticeShown = false;

// PC colour numbers (blue is 1, red 4) to curses' (red is 1, blue 4).
static const short kCursesColour[8] = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                       COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                       COLOR_YELLOW, COLOR_WHITE};
static short pairOf[128];  // by attribute & 0x7F; 0: not made yet
static short pairsMade = 0;

// What curses has, once the terminal session has loaded it.
static WINDOW* Window() {
  return *curses->standardScreen;
}
static int Rows() {
  return *curses->rows;
}
static int Columns() {
  return *curses->columns;
}

// Every cell is painted as on the PC, the background included: a cleared
// cell is grey on black whatever the terminal's own colours, so that a light
// theme shows one black screen, not black strips behind the text.
static chtype CursesAttribute(uint8_t attribute) {
  chtype extra = (attribute & 0x80) != 0 ? A_BLINK : A_NORMAL;
  if (!curses->has_colors())
    return (attribute & 0x08) != 0 ? extra | A_BOLD : extra;
  uint8_t colours = attribute & 0x7F;
  bool bright = (colours & 0x08) != 0;
  if (pairOf[colours] == 0 && pairsMade + 1 < *curses->colourPairs) {
    short foreground = kCursesColour[colours & 0x07];
    if (bright && *curses->colours >= 16) foreground += 8;
    short background = kCursesColour[(colours >> 4) & 0x07];
    curses->init_pair(++pairsMade, foreground, background);
    pairOf[colours] = pairsMade;
  }
  if (bright && *curses->colours < 16) extra |= A_BOLD;
  return COLOR_PAIR(pairOf[colours]) | extra;
}

static void BlankCells() {
  for (auto& row : cells) {
    for (Cell& cell : row) cell = Cell{' ', kBlankAttribute};
  }
}

bool ScreenFits() {
  return reservedRows == 0 ||
         (Rows() >= reservedRows && Columns() >= kScreenColumns);
}

// One line in place of the screen, in the terminal's own colours, until
// the terminal is made larger.
static void ShowTooSmallNotice() {
  char notice[96];
  snprintf(notice, sizeof notice,
           "The menu needs %dx%d; this terminal is %dx%d.", kScreenColumns,
           reservedRows, Columns(), Rows());
  curses->wbkgdset(Window(), ' ');
  curses->werase(Window());
  curses->wmove(Window(), 0, 0);
  curses->waddnstr(Window(), notice, -1);
  curses->wrefresh(Window());
  noticeShown = true;
}

void FlushScreen() {
  if (!ScreenFits()) {
    ShowTooSmallNotice();
    return;
  }
  if (noticeShown) changed = true;
  noticeShown = false;
  if (!changed) return;
  changed = false;
  curses->wbkgdset(Window(), ' ' | CursesAttribute(kBlankAttribute));
  curses->werase(Window());
  // The cursor stays in sight: console text that went below the
  // terminal's last row shows its end, as a terminal scrolls.
  int rows = Rows(), columns = Columns();
  int top = cursorRow + 1 > rows ? cursorRow + 1 - rows : 0;
  for (int row = top; row < kScreenRows && row - top < rows; ++row) {
    for (int column = 0; column < kScreenColumns && column < columns;
         ++column) {
      const Cell& cell = cells[row][column];
      if (cell.character == ' ' && cell.attribute == kBlankAttribute) continue;
      if (curses->wmove(Window(), row - top, column) == ERR) continue;
      curses->waddch(Window(), static_cast<unsigned char>(cell.character) |
                                   CursesAttribute(cell.attribute));
    }
  }
  int row = cursorRow - top < rows ? cursorRow - top : rows - 1;
  int column = cursorColumn < columns ? cursorColumn : columns - 1;
  curses->wmove(Window(), row < 0 ? 0 : row, column < 0 ? 0 : column);
  curses->wrefresh(Window());
}

void HandleTerminalResize() {
  struct winsize size;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
      size.ws_col > 0) {
    curses->resizeterm(size.ws_row, size.ws_col);
  }
  changed = true;
  FlushScreen();
}

void RedrawWholeScreen() {
  curses->clearok(*curses->currentScreen, TRUE);
  HandleTerminalResize();
}

// The next row for console text: past the last row, the grid moves up one
// row and the new last row is blank, as the BIOS scrolls the PC's screen.
static void NextConsoleRow() {
  if (cursorRow < kScreenRows - 1) {
    ++cursorRow;
    return;
  }
  for (int row = 1; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column)
      cells[row - 1][column] = cells[row][column];
  }
  for (Cell& cell : cells[kScreenRows - 1]) cell = Cell{' ', kBlankAttribute};
}

// Console text lands on the grid as the PC's console writes it: from the
// cursor on, a carriage return back to the row's start, a line feed down a
// row, a backspace one column back, a full row wrapping to the next. The
// cells keep their colours. It is also kept for after the end.
static void TypeConsoleText(const char* text) {
  KeepConsoleText(text);
  if (cursorRow >= kScreenRows) cursorRow = kScreenRows - 1;
  if (cursorColumn >= kScreenColumns) cursorColumn = kScreenColumns - 1;
  for (const char* c = text; *c != '\0'; ++c) {
    changed = true;
    if (*c == '\r') {
      cursorColumn = 0;
    } else if (*c == '\n') {
      NextConsoleRow();
    } else if (*c == '\b') {
      if (cursorColumn > 0) --cursorColumn;
    } else if (*c != '\a') {
      cells[cursorRow][cursorColumn].character = *c;
      if (++cursorColumn == kScreenColumns) {
        cursorColumn = 0;
        NextConsoleRow();
      }
    }
  }
}

void StartScreen() {
  static bool blanked = false;
  EnsureTerminalSession();
  if (!blanked) {
    blanked = true;
    BlankCells();
    hostConsoleSink = TypeConsoleText;
  }
}

void SetCursorPosition(int16_t row, int16_t column) {
  StartScreen();
  if (cursorRow == (row & 0xFF) && cursorColumn == (column & 0xFF)) return;
  cursorRow = row & 0xFF;
  cursorColumn = column & 0xFF;
  changed = true;
}

void WriteCellAtCursor(char character, uint8_t attribute) {
  StartScreen();
  if (cursorRow >= kScreenRows || cursorColumn >= kScreenColumns) return;
  Cell& cell = cells[cursorRow][cursorColumn];
  if (cell.character == character && cell.attribute == attribute) return;
  cell = Cell{character, attribute};
  changed = true;
}

void ClearScreen() {
  StartScreen();
  BlankCells();
  ForgetConsoleText();
  reservedRows = 0;
  changed = true;
}

void ReserveScreenRows(int16_t rows) {
  StartScreen();
  reservedRows = rows > kScreenRows ? kScreenRows : rows;
}

void ReadCursorPosition(int16_t* row, int16_t* column) {
  *row = static_cast<int16_t>(cursorRow);
  *column = static_cast<int16_t>(cursorColumn);
}

int CursorColumn() {
  return cursorColumn;
}

// An echoed character takes the attribute of its cell, as console output
// does on the PC text screen.
void EchoAt(int column, char character) {
  if (cursorRow >= kScreenRows || column >= kScreenColumns) return;
  SetCursorPosition(static_cast<int16_t>(cursorRow),
                    static_cast<int16_t>(column));
  WriteCellAtCursor(character, cells[cursorRow][column].attribute);
}

void MoveCursorToColumn(int column) {
  if (column > kScreenColumns - 1) column = kScreenColumns - 1;
  SetCursorPosition(static_cast<int16_t>(cursorRow),
                    static_cast<int16_t>(column));
}
