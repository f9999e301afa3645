// The host's text screen: an 80x25 grid of PC cells, shown through curses.
// The key primitives (keys_host.cpp) echo into it and show it while they
// wait.
#ifndef PLATFORM_HOST_SCREEN_HOST_H_
#define PLATFORM_HOST_SCREEN_HOST_H_

// Starts the terminal session and blanks the grid, the first time.
void StartScreen();
// Sends the cells that changed since the last time to the terminal.
void FlushScreen();
// Takes the terminal's new size and shows the grid again.
void HandleTerminalResize();
// Draws the whole terminal anew, as after the program was continued.
void RedrawWholeScreen();
// False while the terminal has fewer rows than the screen reserves, or
// fewer than 80 columns: a notice is shown, and keys wait.
bool ScreenFits();

// The cursor's column.
int CursorColumn();
// Writes character at column of the cursor's row, and moves the cursor
// there; nothing outside the grid.
void EchoAt(int column, char character);
// Moves the cursor to column of its row, at most to the last column.
void MoveCursorToColumn(int column);

#endif  // PLATFORM_HOST_SCREEN_HOST_H_
