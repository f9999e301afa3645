// The host's text screen: an 80x25 grid of PC cells, shown through curses.
#ifndef PLATFORM_HOST_SCREEN_HOST_H_
#define PLATFORM_HOST_SCREEN_HOST_H_

// Sends the cells that changed since the last time to the terminal.
void FlushScreen();
// Takes the terminal's new size and shows the grid again.
void HandleTerminalResize();

#endif  // PLATFORM_HOST_SCREEN_HOST_H_
