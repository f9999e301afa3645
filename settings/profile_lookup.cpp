// The INI-style lookup: one pass over the file per value, nothing cached.
#include "settings/profile_lookup.h"

#include "base/clib.h"
#include "base/text_helpers.h"

namespace {

// A physical line longer than this is read as several lines.
constexpr int kLineCapacity = 512;
char lineBuffer[kLineCapacity];

bool IsLineEnd(char c) {
  return c == ';' || c == '\n' || c == '\r';
}

}  // namespace

char* ReadProfileLine(TextFile* file) {
  if (ReadTextLine(file, lineBuffer, kLineCapacity) == 0) return nullptr;
  UpperCaseOutsideQuotes(lineBuffer);
  return lineBuffer;
}

// The header is searched before cleaning: the name may stand anywhere on
// it, even behind a comment sign.
uint16_t StartsProfileSection(const char* line, const char* section) {
  return line[0] == '[' && FindText(line, section) != nullptr ? 1 : 0;
}

const char* ProfileKeyValue(const char* line, const char* key) {
  uint16_t length = 0;
  for (; key[length] != '\0'; ++length) {
    if (line[length] != UpperCaseLetter(key[length])) return nullptr;
  }
  return line[length] == '=' ? line + length + 1 : nullptr;
}

uint16_t StoreProfileValue(const char* value, uint16_t type, void* destination,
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

uint16_t GetProfileValue(const char* path, const char* section, const char* key,
                         uint16_t type, void* destination, uint16_t size) {
  TextFile* file = OpenTextFile(path, "rt");
  if (file == nullptr) return 1;
  bool inSection = false;
  uint16_t result = 1;
  while (char* line = ReadProfileLine(file)) {
    if (!inSection) {
      inSection = StartsProfileSection(line, section) != 0;
      continue;
    }
    if (EndsProfileSection(line)) break;  // the key is absent
    CleanProfileLine(line);
    const char* value = ProfileKeyValue(line, key);
    if (value == nullptr) continue;
    // The first line with the key decides, even when its value is refused.
    result = StoreProfileValue(value, type, destination, size);
    break;
  }
  CloseTextFile(file);
  return result;
}

// A quoted run is stepped over whole, up to its closing quote.
void UpperCaseOutsideQuotes(char* line) {
  for (char* c = line; *c != '\0'; ++c) {
    if (*c == '"') {
      do {
        ++c;
      } while (*c != '\0' && *c != '"');
      if (*c == '\0') return;
    } else if (*c >= 'a' && *c <= 'z') {
      *c = UpperCaseLetter(*c);
    }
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
  if (start > 0) {
    for (uint16_t i = start; i <= length; ++i) line[i - start] = line[i];
    length -= start;
  }
  while (length > 0 && (line[length - 1] == ' ' || line[length - 1] == '\t')) {
    line[--length] = '\0';
  }
}
