#include "base/text_helpers.h"

#include "base/clib.h"

namespace {

// The number parsers share one shape: blanks, digits, then a blank or the
// end; anything else in place of that ending spoils the whole number.
int DigitValue(char c, uint32_t base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base != 16) return -1;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The number at text into value; false when another character than a
// blank or the end follows its digits. digits counts them.
bool ReadNumber(const char* text, uint32_t base, uint32_t* value,
                uint16_t* digits) {
  *value = 0;
  *digits = 0;
  if (text == nullptr) return true;
  while (*text == ' ') ++text;
  for (;; ++text, ++*digits) {
    int digit = DigitValue(*text, base);
    if (digit < 0) break;
    *value = *value * base + static_cast<uint32_t>(digit);
  }
  return *text == ' ' || *text == '\0';
}

uint32_t ParseNumber(const char* text, uint32_t base) {
  uint32_t value;
  uint16_t digits;
  return ReadNumber(text, base, &value, &digits) ? value : 0;
}

}  // namespace

const char* FindText(const char* text, const char* pattern) {
  if (text == nullptr || pattern == nullptr) return nullptr;
  uint16_t patternLength = TextLength(pattern);
  for (const char* place = text; *place != '\0'; ++place) {
    if (CompareText(place, pattern, patternLength) == 0) return place;
  }
  return nullptr;
}

uint32_t ParseHexNumber(const char* text) {
  return ParseNumber(text, 16);
}

uint16_t IsHexNumber(const char* text) {
  uint32_t value;
  uint16_t digits;
  return ReadNumber(text, 16, &value, &digits) && digits > 0 ? 1 : 0;
}

uint16_t IsBlankText(const char* text) {
  while (*text == ' ') ++text;
  return *text == '\0' ? 1 : 0;
}

uint32_t ParseDecimalNumber(const char* text) {
  return ParseNumber(text, 10);
}

void FoldToUpperCase(char* text) {
  for (char* c = text; *c != '\0'; ++c) *c = UpperCaseLetter(*c);
}
