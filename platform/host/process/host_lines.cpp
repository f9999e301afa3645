#include "platform/host/process/host_lines.h"

#include <stdio.h>

namespace {

constexpr char kHostLinePrefix[] = "27brt40t: ";

size_t AtMost(size_t a, size_t b) {
  return a < b ? a : b;
}

// The length of the printable UTF-8 character at text, or 0: a lead byte
// with its continuation bytes, no overlong form, no C1 control (U+0080 to
// U+009F, which some terminals act on).
size_t PrintableSequence(const unsigned char* text) {
  unsigned char lead = text[0];
  size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                  : lead >= 0xE0                 ? 3
                  : lead >= 0xC2 && lead <= 0xDF ? 2
                                                 : 0;
  if (lead > 0xF4) length = 0;
  for (size_t i = 1; i < length; ++i) {
    if ((text[i] & 0xC0) != 0x80) return 0;
  }
  if (length == 2 && lead == 0xC2 && text[1] < 0xA0) return 0;
  if (length == 3 && lead == 0xE0 && text[1] < 0xA0) return 0;
  if (length == 4 && lead == 0xF0 && text[1] < 0x90) return 0;
  return length;
}

}  // namespace

size_t EscapeUnprintable(const char* text, char* out, size_t capacity) {
  if (capacity == 0) return 0;
  const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
  size_t used = 0;
  while (*at != '\0') {
    size_t length = *at >= 0x20 && *at < 0x7F ? 1 : PrintableSequence(at);
    if (length == 0) {
      if (used + 4 >= capacity) break;
      snprintf(out + used, 5, "\\x%02x", *at);
      used += 4;
      ++at;
      continue;
    }
    if (used + length >= capacity) break;
    for (size_t i = 0; i < length; ++i) out[used++] = static_cast<char>(*at++);
  }
  out[used] = '\0';
  return used;
}

size_t FormatHostLineList(char* line, size_t capacity, const char* format,
                          va_list args) {
  if (capacity < 2) {
    if (capacity == 1) line[0] = '\0';
    return 0;
  }
  char text[kHostLineCapacity];
  vsnprintf(text, sizeof text, format, args);
  size_t used = AtMost(sizeof kHostLinePrefix - 1, capacity - 1);
  snprintf(line, used + 1, "%s", kHostLinePrefix);
  used += EscapeUnprintable(text, line + used, capacity - used);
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
