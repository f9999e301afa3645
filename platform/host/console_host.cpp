// The console on Linux: standard output, or the terminal layer's sink,
// which shows the text on the menu's screen while the menu owns it, as the
// PC's console writes it. Lines go to standard output with LF alone. The
// unit tests bind a recording console in place of this file.
#include <cstdio>

#include "base/clib.h"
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
  if (hostConsoleSink != nullptr) {
    hostConsoleSink(text);
    NoteShownText(text);
    return;
  }
  char chunk[512];
  while (*text != '\0') {
    text = EndLinesWithLf(text, chunk, sizeof chunk, &lineEnds);
    fputs(chunk, stdout);
  }
  fflush(stdout);
}
