// The screen and key primitives on a Linux terminal, through ncurses.
// (Placeholder until the terminal layer lands.)
#include "ui/screen.h"

void SetCursorPosition(int16_t, int16_t) {}
void WriteCellAtCursor(char, uint8_t) {}
void ClearScreen() {}
uint8_t ReadKey() { return 'x'; }
uint16_t KeyWaiting() { return 1; }
void ReadLine(char*, uint16_t) {}
