// The INI-style lookup: one pass over the file per value, nothing cached.
#include "settings/profile_lookup.h"

#include "driver/clib.h"

namespace {

// A physical line longer than this is read as several lines.
constexpr int kLineCapacity = 512;
char lineBuffer[kLineCapacity];

bool IsLineEnd(char c) {
  return c == ';' || c == '\n' || c == '\r';
}

// The number parsers share one shape: blanks, digits, then a blank or the
// end; anything else in place of that ending spoils the whole number.
int DigitValue(char c, uint32_t base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base != 16) return -1;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

uint32_t ParseNumber(const char* text, uint32_t base) {
  if (text == nullptr) return 0;
  while (*text == ' ') ++text;
  uint32_t value = 0;
  for (;; ++text) {
    int digit = DigitValue(*text, base);
    if (digit < 0) break;
    value = value * base + static_cast<uint32_t>(digit);
  }
  return (*text == ' ' || *text == '\0') ? value : 0;
}

// Stores the value text of a key line by type; 0 when stored.
uint16_t StoreValue(const char* value, uint16_t type, void* destination,
                    uint16_t size) {
  if (type == kProfileText) {
    if (TextLength(value) >= size) return 1;
    CopyText(static_cast<char*>(destination), value, size);
    return 0;
  }
  uint32_t number;
  if (type == kProfileDecimal) {
    number = ParseDecimalNumber(value);
  } else if (type == kProfileHex) {
    number = ParseHexNumber(value);
  } else {
    return 1;
  }
  if (size == 4) {
    *static_cast<uint32_t*>(destination) = number;
  } else if (size == 2) {
    *static_cast<uint16_t*>(destination) = static_cast<uint16_t>(number);
  } else {
    return 1;
  }
  return 0;
}

}  // namespace

uint16_t GetProfileValue(const char* path, const char* section, const char* key,
                         uint16_t type, void* destination, uint16_t size) {
  TextFile* file = OpenTextFile(path, "rt");
  if (file == nullptr) return 1;
  uint16_t keyLength = TextLength(key);
  bool inSection = false;
  uint16_t result = 1;
  while (ReadTextLine(file, lineBuffer, kLineCapacity) != 0) {
    UpperCaseOutsideQuotes(lineBuffer);
    if (!inSection) {
      // The header is searched before cleaning: the name may stand anywhere
      // on it, even behind a comment sign.
      inSection = lineBuffer[0] == '[' && FindText(lineBuffer, section);
      continue;
    }
    if (lineBuffer[0] == '[') break;  // the next section: the key is absent
    CleanProfileLine(lineBuffer);
    if (CompareText(lineBuffer, key, keyLength) != 0) continue;
    if (lineBuffer[keyLength] != '=') continue;
    // The first line with the key decides, even when its value is refused.
    result = StoreValue(lineBuffer + keyLength + 1, type, destination, size);
    break;
  }
  CloseTextFile(file);
  return result;
}

const char* FindText(const char* text, const char* pattern) {
  if (text == nullptr || pattern == nullptr) return nullptr;
  uint16_t patternLength = TextLength(pattern);
  for (const char* place = text; *place != '\0'; ++place) {
    if (CompareText(place, pattern, patternLength) == 0) return place;
  }
  return nullptr;
}

void UpperCaseOutsideQuotes(char* line) {
  bool outsideQuotes = true;
  for (char* c = line; *c != '\0'; ++c) {
    if (*c == '"') outsideQuotes = !outsideQuotes;
    if (outsideQuotes && *c >= 'a' && *c <= 'z') *c = *c - 'a' + 'A';
  }
}

void CleanProfileLine(char* line) {
  uint16_t length = 0;
  while (line[length] != '\0' && !IsLineEnd(line[length])) ++length;
  line[length] = '\0';
  if (length == 0) return;
  // Read as signed bytes, so codes from 0x80 up go with the punctuation.
  uint16_t start = 0;
  while (start < length && static_cast<int8_t>(line[start]) < 0x30) ++start;
  for (uint16_t i = start; i <= length; ++i) line[i - start] = line[i];
  length -= start;
  while (length > 0 && (line[length - 1] == ' ' || line[length - 1] == '\t')) {
    line[--length] = '\0';
  }
}

uint32_t ParseHexNumber(const char* text) {
  return ParseNumber(text, 16);
}

uint32_t ParseDecimalNumber(const char* text) {
  return ParseNumber(text, 10);
}
