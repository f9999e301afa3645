// SBPEEK: a helper for the tests. Prints the Sound Blaster mixer at 0x220,
// one "index=value" line per register from 0x00 to 0x47, both in two
// lower-case hexadecimal digits. Only the index port is written, so the
// mixer is read without being changed (a write of data to index 0x00
// would reset it).
#include <stdint.h>

#include "clib.h"
#include "driver/program.h"
#include "hw/ports.h"

namespace {

constexpr uint16_t kMixerIndexPort = 0x224;
constexpr uint16_t kMixerDataPort = 0x225;
constexpr uint16_t kLastIndex = 0x47;

}  // namespace

int ProgramMain(int, char**) {
  for (uint16_t index = 0; index <= kLastIndex; ++index) {
    PortOutByte(kMixerIndexPort, index);
    char line[16];
    FormatText(line, sizeof line, "%02x=%02x\r\n", index,
               PortInByte(kMixerDataPort));
    PrintText(line);
  }
  return 0;
}
