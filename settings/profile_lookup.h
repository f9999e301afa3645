// Single values out of INI-style files: one key in one section, as text, a
// decimal or a hexadecimal number. Not re-entrant: one line buffer serves
// every lookup.
#ifndef SETTINGS_PROFILE_LOOKUP_H_
#define SETTINGS_PROFILE_LOOKUP_H_

#include <stdint.h>

enum ProfileValueType : uint16_t {
  kProfileText = 0,
  kProfileDecimal = 1,
  kProfileHex = 2,
};

// Finds key in the first section whose header holds section and stores its
// value into destination (text: a buffer of size bytes; numbers: size 4 or
// 2). Names come in upper case. Gives 0 when stored, 1 when nothing was.
uint16_t GetProfileValue(const char* path, const char* section, const char* key,
                         uint16_t type, void* destination, uint16_t size);

// Folds a to z to upper case, except between double quotes.
void UpperCaseOutsideQuotes(char* line);
// Cuts the line at its first ";", LF or CR, strips leading codes below "0"
// (as signed bytes) and trailing blanks and tabs.
void CleanProfileLine(char* line);

#endif  // SETTINGS_PROFILE_LOOKUP_H_
