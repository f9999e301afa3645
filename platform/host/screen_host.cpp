// The screen primitives on a Linux terminal. The cells live in an
// 80x25 grid, as in the PC's text page; curses shows the part that fits,
// from the top left. The grid goes to the terminal only when the program
// waits for input, and then only the cells that changed are sent: erase,
// draw, refresh, never a forced repaint.
#include "platform/host/screen_host.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/host/terminal_session.h"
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

// PC colour numbers (blue is 1, red 4) to curses' (red is 1, blue 4).
static const short kCursesColour[8] = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                       COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                       COLOR_YELLOW, COLOR_WHITE};
static short pairOf[128];  // by attribute & 0x7F; 0: not made yet
static short pairsMade = 0;

// Every cell is painted as on the PC, the background included: a cleared
// cell is grey on black whatever the terminal's own colours, so that a light
// theme shows one black screen, not black strips behind the text.
static chtype CursesAttribute(uint8_t attribute) {
  chtype extra = (attribute & 0x80) != 0 ? A_BLINK : A_NORMAL;
  if (!has_colors()) return (attribute & 0x08) != 0 ? extra | A_BOLD : extra;
  uint8_t colours = attribute & 0x7F;
  bool bright = (colours & 0x08) != 0;
  if (pairOf[colours] == 0 && pairsMade + 1 < COLOR_PAIRS) {
    short foreground = kCursesColour[colours & 0x07];
    if (bright && COLORS >= 16) foreground += 8;
    short background = kCursesColour[(colours >> 4) & 0x07];
    init_pair(++pairsMade, foreground, background);
    pairOf[colours] = pairsMade;
  }
  if (bright && COLORS < 16) extra |= A_BOLD;
  return COLOR_PAIR(pairOf[colours]) | extra;
}

static void BlankCells() {
  for (auto& row : cells) {
    for (Cell& cell : row) cell = Cell{' ', kBlankAttribute};
  }
}

void FlushScreen() {
  if (!changed) return;
  changed = false;
  bkgdset(' ' | CursesAttribute(kBlankAttribute));
  erase();
  for (int row = 0; row < kScreenRows && row < LINES; ++row) {
    for (int column = 0; column < kScreenColumns && column < COLS; ++column) {
      const Cell& cell = cells[row][column];
      if (cell.character == ' ' && cell.attribute == kBlankAttribute) continue;
      mvaddch(row, column,
              static_cast<unsigned char>(cell.character) |
                  CursesAttribute(cell.attribute));
    }
  }
  int row = cursorRow < LINES ? cursorRow : LINES - 1;
  int column = cursorColumn < COLS ? cursorColumn : COLS - 1;
  move(row < 0 ? 0 : row, column < 0 ? 0 : column);
  refresh();
}

void HandleTerminalResize() {
  struct winsize size;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
      size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  changed = true;
  FlushScreen();
}

void StartScreen() {
  static bool blanked = false;
  EnsureTerminalSession();
  if (!blanked) {
    blanked = true;
    BlankCells();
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
  changed = true;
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
