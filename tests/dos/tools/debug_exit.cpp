// QEXIT: a helper for the tests. Writes 0 to port 0xF4, where the test
// machine's exit device ends the machine at once (its status is then 1);
// on a machine without one the write does nothing and QEXIT ends.
#include <stdint.h>

#include "driver/program.h"
#include "hw/ports.h"

namespace {

constexpr uint16_t kDebugExitPort = 0xF4;

}  // namespace

int ProgramMain(int, char**) {
  PortOutByte(kDebugExitPort, 0);
  return 1;
}
