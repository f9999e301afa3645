// The variadic wrappers of the narrow C library, the same on every target:
// each target gives FormatTextList, PrintText and printLine. Also the note
// of console text that reached the screen, which the menu keeps there.
#include "base/clib.h"

int FormatText(char* buffer, uint16_t capacity, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int length = FormatTextList(buffer, capacity, format, args);
  va_end(args);
  return length;
}

void PrintFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatTextList(printLine, kPrintLineCapacity, format, args);
  va_end(args);
  PrintText(printLine);
}

static uint16_t textShown = 0;

void NoteShownText(const char* text) {
  for (const char* c = text; *c != '\0'; ++c) {
    if (static_cast<uint8_t>(*c) > ' ') textShown = 1;
  }
}

uint16_t TakeShownText() {
  uint16_t shown = textShown;
  textShown = 0;
  return shown;
}
