// Placeholder until this unit lands.
#include "ui/screen.h"
void SetCursorPosition(int16_t, int16_t) {}
void WriteCellAtCursor(char, uint8_t) {}
void ClearScreen() {}
uint8_t ReadKey() { return 0; }
uint16_t KeyWaiting() { return 1; }
void ReadLine(char*, uint16_t) {}
