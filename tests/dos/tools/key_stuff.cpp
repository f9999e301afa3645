// KEYSTUFF KEYS: a helper for the tests. Puts the characters of its first
// word into the BIOS keyboard buffer, as if typed, for the next program to
// read from the console; a ~ stands for the Enter key. The buffer holds 15.
#include <stdint.h>

#include "driver/program.h"

namespace {

constexpr uint16_t kStoreKeystroke = 0x0500;
constexpr uint16_t kEnterKey = 0x1C0D;  // scan code and character

// Gives 0 when the BIOS took the key, 1 when its buffer is full.
uint16_t StoreKey(uint16_t scanAndCharacter) {
  uint16_t ax = kStoreKeystroke;
  asm volatile("int $0x16" : "+a"(ax) : "c"(scanAndCharacter) : "memory");
  return ax & 0xFF;
}

}  // namespace

int ProgramMain(int argc, char** argv) {
  if (argc < 2) return 2;
  for (const char* p = argv[1]; *p != '\0'; ++p) {
    uint16_t key = *p == '~' ? kEnterKey : static_cast<uint8_t>(*p);
    if (StoreKey(key) != 0) return 1;
  }
  return 0;
}
