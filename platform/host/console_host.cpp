// The console on Linux: standard output, or the terminal layer's sink
// while the menu owns the screen. Lines end with LF alone in both. The unit
// tests bind a recording console in place of this file.
#include <cstdio>

#include "driver/clib.h"
#include "platform/host/clib_host.h"
#include "platform/host/line_ends_host.h"

HostConsoleSink hostConsoleSink = nullptr;

// Room for a message that names a Linux path.
char printLine[kHostPathCapacity + 256];
const uint16_t kPrintLineCapacity = sizeof printLine;

namespace {

LineEnds lineEnds;

}  // namespace

void PrintText(const char* text) {
  bool report = hostFileFailed;
  hostFileFailed = false;
  char chunk[512];
  while (*text != '\0') {
    text = EndLinesWithLf(text, chunk, sizeof chunk, &lineEnds);
    if (hostConsoleSink != nullptr) {
      hostConsoleSink(chunk, report);
    } else {
      fputs(chunk, stdout);
    }
  }
  if (hostConsoleSink == nullptr) fflush(stdout);
}
