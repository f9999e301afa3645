// The formatting and string functions of the narrow C library on MS-DOS.
// They touch no DOS service, so the host's tests can check them too.
#include <stdarg.h>
#include <stdint.h>

#include "base/clib.h"

namespace {

// Where formatted characters go; end is the last byte kept for the
// terminator, so nothing is stored past the buffer.
struct FormatSink {
  char* at;
  char* end;
};

void PutCharacter(FormatSink* sink, char character) {
  if (sink->at < sink->end) *sink->at++ = character;
}

void PutField(FormatSink* sink, const char* text, uint16_t length,
              uint16_t width, bool leftAligned, char padding) {
  if (!leftAligned)
    for (uint16_t i = length; i < width; ++i) PutCharacter(sink, padding);
  for (uint16_t i = 0; i < length; ++i) PutCharacter(sink, text[i]);
  if (leftAligned)
    for (uint16_t i = length; i < width; ++i) PutCharacter(sink, ' ');
}

// Writes the digits of value into the end of digits; gives the first one.
char* ToDigits(uint32_t value, uint16_t base, bool upperCase, char* end) {
  const char* symbols = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  char* first = end;
  do {
    *--first = symbols[value % base];
    value /= base;
  } while (value != 0);
  return first;
}

struct Conversion {
  bool leftAligned;
  char padding;
  uint16_t width;
};

// One conversion of the set %d %u %x %X %s, with its flags already read.
void PutConversion(FormatSink* sink, char type, const Conversion& conversion,
                   va_list* args) {
  char digits[12];
  char* end = digits + sizeof digits;
  if (type == 's') {
    const char* text = va_arg(*args, const char*);
    if (text == nullptr) text = "";
    PutField(sink, text, TextLength(text), conversion.width,
             conversion.leftAligned, ' ');
    return;
  }
  uint32_t value = va_arg(*args, unsigned);
  uint16_t width = conversion.width;
  if (type == 'd' && static_cast<int32_t>(value) < 0) {
    value = 0u - value;
    PutCharacter(sink, '-');
    if (width > 0) --width;
  }
  uint16_t base = (type == 'x' || type == 'X') ? 16 : 10;
  char* first = ToDigits(value, base, type == 'X', end);
  PutField(sink, first, static_cast<uint16_t>(end - first), width,
           conversion.leftAligned, conversion.padding);
}

}  // namespace

int FormatTextList(char* buffer, uint16_t capacity, const char* format,
                   va_list args) {
  if (capacity == 0) return 0;
  FormatSink sink = {buffer, buffer + capacity - 1};
  va_list pending;
  va_copy(pending, args);
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      PutCharacter(&sink, *p);
      continue;
    }
    Conversion conversion = {false, ' ', 0};
    ++p;
    if (*p == '-') {
      conversion.leftAligned = true;
      ++p;
    }
    if (*p == '0') {
      conversion.padding = '0';
      ++p;
    }
    for (; *p >= '0' && *p <= '9'; ++p)
      conversion.width =
          static_cast<uint16_t>(conversion.width * 10 + (*p - '0'));
    if (*p == '\0') break;
    if (*p == '%')
      PutCharacter(&sink, '%');
    else
      PutConversion(&sink, *p, conversion, &pending);
  }
  va_end(pending);
  *sink.at = '\0';
  return static_cast<int>(sink.at - buffer);
}

int CompareText(const char* a, const char* b, uint16_t count) {
  for (; count > 0; --count, ++a, ++b) {
    uint8_t left = static_cast<uint8_t>(*a);
    uint8_t right = static_cast<uint8_t>(*b);
    if (left != right) return left < right ? -1 : 1;
    if (left == 0) break;
  }
  return 0;
}

uint16_t TextLength(const char* text) {
  uint16_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

void CopyText(char* destination, const char* source, uint16_t capacity) {
  if (capacity == 0) return;
  uint16_t length = 0;
  while (length < capacity - 1 && source[length] != '\0') {
    destination[length] = source[length];
    ++length;
  }
  destination[length] = '\0';
}
