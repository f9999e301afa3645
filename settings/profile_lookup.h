// Single values out of INI-style files: one key in one section, as text, a
// decimal or a hexadecimal number. Not re-entrant: one line buffer serves
// every lookup. The steps of the lookup are here too, for a reader that
// takes many keys in one pass and must read each line as the lookup does.
#ifndef SETTINGS_PROFILE_LOOKUP_H_
#define SETTINGS_PROFILE_LOOKUP_H_

#include <stdint.h>

#include "base/clib.h"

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

// The next line of file, at most 511 characters (a longer one comes as
// several), folded by UpperCaseOutsideQuotes; null at the end of the file.
// The line lives in the lookup's one buffer until the next read or lookup.
char* ReadProfileLine(TextFile* file);
// 1 when a folded line is a header that holds section (upper case)
// anywhere, even behind a comment sign; else 0.
uint16_t StartsProfileSection(const char* line, const char* section);
// 1 when a folded line ends the section that it stands in: a header.
inline uint16_t EndsProfileSection(const char* line) {
  return line[0] == '[' ? 1 : 0;
}
// The value on a cleaned line that holds key: the text behind "key=";
// null on any other line. Letters of key count in upper case.
const char* ProfileKeyValue(const char* line, const char* key);
// Stores value by type into destination, as GetProfileValue does: 0 when
// stored, 1 when refused (a text too long, a size that is not 2 or 4).
uint16_t StoreProfileValue(const char* value, uint16_t type, void* destination,
                           uint16_t size);

// Folds a to z to upper case, except between double quotes.
void UpperCaseOutsideQuotes(char* line);
// Cuts the line at its first ";", LF or CR, strips leading codes below "0"
// (as signed bytes) and trailing blanks and tabs.
void CleanProfileLine(char* line);

#endif  // SETTINGS_PROFILE_LOOKUP_H_
