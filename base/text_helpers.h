// Small text helpers that every layer may use: finding a piece of text,
// reading a number, folding letters to upper case.
#ifndef BASE_TEXT_HELPERS_H_
#define BASE_TEXT_HELPERS_H_

#include <stdint.h>

// The first place where pattern stands in text, or null. An empty text has
// none.
const char* FindText(const char* text, const char* pattern);

// Numbers after leading blanks, ending at a blank or the end; any other
// character gives 0. 32-bit, wrapping. A null text gives 0.
uint32_t ParseHexNumber(const char* text);
uint32_t ParseDecimalNumber(const char* text);
// 1 when text is what ParseHexNumber reads as a number: blanks, one digit
// or more, then a blank or the end. Else 0.
uint16_t IsHexNumber(const char* text);
// 1 when text holds nothing but blanks, else 0.
uint16_t IsBlankText(const char* text);

// a to z as A to Z; every other code as it is.
inline char UpperCaseLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// Folds every letter of text to upper case, in place.
void FoldToUpperCase(char* text);

#endif  // BASE_TEXT_HELPERS_H_
