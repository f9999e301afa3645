// Placeholder until this unit lands.
#include "ui/text_output.h"
int16_t originRow = 3;
int16_t originCol = 6;
int16_t promptRowOffset;
void WriteTextAt(int16_t, int16_t, const char*, uint16_t) {}
