// The variadic wrappers of the narrow C library, the same on every target:
// each target gives FormatTextList, PrintText and printLine.
#include "driver/clib.h"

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
