// Placeholder until this unit lands.
#include "settings/profile_lookup.h"
uint16_t GetProfileValue(const char*, const char*, const char*, uint16_t, void*, uint16_t) { return 1; }
const char* FindText(const char*, const char*) { return nullptr; }
void UpperCaseOutsideQuotes(char*) {}
void CleanProfileLine(char*) {}
uint32_t ParseHexNumber(const char*) { return 0; }
uint32_t ParseDecimalNumber(const char*) { return 0; }
