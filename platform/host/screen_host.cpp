// The screen and key primitives on a Linux terminal. The cells live in an
// 80x25 grid, as in the PC's text page; curses shows the part that fits,
// from the top left. The grid goes to the terminal only when the program
// waits for input, and then only the cells that changed are sent: erase,
// draw, refresh, never a forced repaint.
#include "platform/host/screen_host.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/host/keys_host.h"
#include "platform/host/terminal_session.h"
#include "ui/screen.h"

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;
constexpr uint8_t kBlankAttribute = 0x07;  // a cleared cell: grey on black
// How long KeyWaiting waits for a key: short enough that the hardware volume
// figure follows the control at once, long enough to use no processor.
constexpr int kKeyWaitMs = 30;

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

static void StartScreen() {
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

static bool scanPending = false;
static uint8_t pendingScan = 0;

uint8_t ReadKey() {
  StartScreen();
  if (scanPending) {
    scanPending = false;
    return pendingScan;
  }
  FlushScreen();
  HostKey key = TakeHostKey();
  if (key.extended) {
    scanPending = true;
    pendingScan = key.scan;
  }
  return key.code;
}

uint16_t KeyWaiting() {
  StartScreen();
  if (scanPending) return 1;
  FlushScreen();
  return HostKeyReady(kKeyWaitMs) ? 1 : 0;
}

constexpr uint8_t kEnter = '\r';
constexpr uint8_t kLineFeed = '\n';
constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kEscape = 0x1B;
constexpr uint8_t kEndOfFile = 0x04;  // Ctrl-D, the terminal's end of input
constexpr uint16_t kLineCapacity = 256;

// An echoed character takes the attribute of its cell, as console output
// does on the PC text screen.
static void EchoAt(int column, char character) {
  if (cursorRow >= kScreenRows || column >= kScreenColumns) return;
  SetCursorPosition(static_cast<int16_t>(cursorRow),
                    static_cast<int16_t>(column));
  WriteCellAtCursor(character, cells[cursorRow][column].attribute);
}

static void PlaceCursorAfter(int start, uint16_t length) {
  int column = start + length;
  if (column > kScreenColumns - 1) column = kScreenColumns - 1;
  SetCursorPosition(static_cast<int16_t>(cursorRow),
                    static_cast<int16_t>(column));
}

// Stored bytes without a glyph of their own (controls, and the bytes from
// 0x80 up) are echoed as this one, a cell each.
constexpr char kUnshownByte = '?';

static void EraseEcho(int start, uint16_t from, uint16_t length) {
  for (uint16_t i = from; i < length; ++i) EchoAt(start + i, ' ');
  PlaceCursorAfter(start, from);
}

// The line is echoed from the cursor. As with the DOS console's line input,
// every byte typed is stored except the line end and the editing keys:
// Backspace takes back one byte, Esc the whole line, and keys without a
// character are ignored. At most capacity - 1 bytes are kept; the rest of an
// over-long line is read and dropped, so that none of it reaches the menu as
// keys.
void ReadLine(char* buffer, uint16_t capacity) {
  StartScreen();
  if (capacity == 0) return;
  if (capacity > kLineCapacity) capacity = kLineCapacity;
  char line[kLineCapacity];
  int start = cursorColumn;
  uint16_t length = 0;
  for (;;) {
    FlushScreen();
    HostKey key = TakeHostKey();
    if (key.extended) continue;
    if (key.code == kEnter || key.code == kLineFeed) break;
    if (key.code == kEndOfFile && length == 0) return;
    if (key.code == kBackspace) {
      if (length > 0) {
        --length;
        EraseEcho(start, length, length + 1);
      }
    } else if (key.code == kEscape) {
      EraseEcho(start, 0, length);
      length = 0;
    } else if (length < capacity - 1) {
      line[length] = static_cast<char>(key.code);
      bool shown = key.code >= 0x20 && key.code < 0x7F;
      EchoAt(start + length, shown ? line[length] : kUnshownByte);
      ++length;
      PlaceCursorAfter(start, length);
    }
  }
  line[length] = '\0';
  for (uint16_t i = 0; i <= length; ++i) buffer[i] = line[i];
}
