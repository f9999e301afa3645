/*
 * Builds one prefixed line in a caller's buffer or on stderr. The variadic functions hand their
 * arguments to the va_list ones, and FormatHostLineList does the formatting for both ways.
 */
#include "platform/host/host_lines.h"

#include <stdio.h>

namespace {

constexpr char kHostLinePrefix[] = "27brt40t: ";

size_t AtMost(size_t a, size_t b) {
  return a < b ? a : b;
}

}  // namespace

size_t FormatHostLineList(char* line, size_t capacity, const char* format,
                          va_list args) {
  if (capacity < 2) {
    if (capacity == 1) line[0] = '\0';
    return 0;
  }
  size_t used = AtMost(sizeof kHostLinePrefix - 1, capacity - 1);
  snprintf(line, used + 1, "%s", kHostLinePrefix);
  int added = vsnprintf(line + used, capacity - used, format, args);
  // vsnprintf gives the uncut length, hence the clamp; on a full line the line feed then takes the
  // last character's place. With capacity 16 and 20 characters to add, used goes 10, 15, 14: the
  // line feed lands at 14 and the terminator at 15.
  if (added > 0) used = AtMost(used + static_cast<size_t>(added), capacity - 1);
  if (used + 1 >= capacity) used = capacity - 2;
  line[used] = '\n';
  line[used + 1] = '\0';
  return used + 1;
}

size_t FormatHostLine(char* line, size_t capacity, const char* format, ...) {
  va_list args;
  va_start(args, format);
  size_t length = FormatHostLineList(line, capacity, format, args);
  va_end(args);
  return length;
}

// Formatted whole first: stderr takes the line in one write, so that the
// lines of several processes on one stderr (a journal) stay whole.
void PrintHostLineList(const char* format, va_list args) {
  char line[kHostLineCapacity];
  FormatHostLineList(line, sizeof line, format, args);
  fputs(line, stderr);
}

void PrintHostLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintHostLineList(format, args);
  va_end(args);
}
