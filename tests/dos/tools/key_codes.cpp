// KEYCODES: a helper for the tests. Reads keys as the program reads them
// and prints the codes of each key on a line of its own, in hex, until the
// key ! comes: a 0 and the code after it make one key.
#include <stdint.h>

#include "base/clib.h"
#include "driver/program.h"
#include "ui/keys.h"

namespace {

constexpr uint8_t kEndKey = '!';
constexpr uint16_t kLineCapacity = 16;

}  // namespace

int ProgramMain(int, char**) {
  char line[kLineCapacity];
  for (;;) {
    uint8_t code = ReadKey();
    if (code == kEndKey) return 0;
    if (code == 0) {
      FormatText(line, kLineCapacity, "00 %02x\r\n",
                 static_cast<unsigned>(ReadKey()));
    } else {
      FormatText(line, kLineCapacity, "%02x\r\n", static_cast<unsigned>(code));
    }
    PrintText(line);
  }
}
