// SBPEEK [II=VV ...]: a helper for the tests. Writes each given byte VV to
// mixer register II (both in hexadecimal) of the Sound Blaster mixer at the
// card's default base, then prints the mixer, one "index=value" line per
// register from 0x00 to 0x47 in two lower-case hexadecimal digits. The print
// writes only the index port, so it changes nothing (data written to index 0x00
// would reset the mixer).
#include <stdint.h>

#include "base/clib.h"
#include "driver/program.h"
#include "hw/ports.h"
#include "hw/sb_mixer.h"

namespace {

constexpr uint16_t kLastIndex = 0x47;

// Two hexadecimal digits of either case; -1 for anything else.
int16_t ParseHexByte(const char* text) {
  int16_t value = 0;
  for (int i = 0; i < 2; ++i) {
    char c = text[i];
    int16_t digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
    if (digit < 0) return -1;
    value = static_cast<int16_t>(value * 16 + digit);
  }
  return value;
}

}  // namespace

int ProgramMain(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    int16_t index = ParseHexByte(argv[i]);
    int16_t value = argv[i][2] == '=' ? ParseHexByte(argv[i] + 3) : -1;
    if (index < 0 || value < 0 || argv[i][5] != '\0') return 2;
    WriteSbMixer(kSbDefaultBase, static_cast<uint8_t>(index),
                 static_cast<uint16_t>(value));
  }
  for (uint16_t index = 0; index <= kLastIndex; ++index) {
    char line[16];
    FormatText(line, sizeof line, "%02x=%02x\r\n", index,
               ReadSbMixer(kSbDefaultBase, static_cast<uint8_t>(index)));
    PrintText(line);
  }
  return 0;
}
