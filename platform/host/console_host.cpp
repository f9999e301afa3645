// The console on Linux: standard output, or the terminal layer's sink,
// which shows the text on the menu's screen while the menu owns it, as the
// PC's console writes it. Lines go to standard output with LF alone, or in
// a script's way to stderr. The unit tests bind a recording console in
// place of this file.
#include <cstdio>

#include "base/clib.h"
#include "platform/host/files/line_ends.h"
#include "platform/host/process/clib_hooks.h"

HostConsoleSink hostConsoleSink = nullptr;
bool hostConsoleOnStderr = false;

// Room for a message that names a Linux path.
char printLine[kHostPathCapacity + 256];
const uint16_t kPrintLineCapacity = sizeof printLine;

namespace {

LineEnds consoleEnds;
LineEnds valueEnds;
// On stderr: the next character begins a line.
bool stderrLineStart = true;

// The chunk without the line feeds that end empty lines, in place.
void DropEmptyLines(char* chunk) {
  char* kept = chunk;
  for (const char* c = chunk; *c != '\0'; ++c) {
    if (*c == '\n' && stderrLineStart) continue;
    stderrLineStart = *c == '\n';
    *kept++ = *c;
  }
  *kept = '\0';
}

// Each chunk in one write, so that stderr, which has no buffer, takes a
// line whole.
void WriteLines(const char* text, FILE* out, LineEnds* ends) {
  char chunk[512];
  while (*text != '\0') {
    text = EndLinesWithLf(text, chunk, sizeof chunk, ends);
    if (out == stderr) DropEmptyLines(chunk);
    fputs(chunk, out);
  }
  fflush(out);
}

}  // namespace

void PrintText(const char* text) {
  if (hostConsoleSink != nullptr) {
    hostConsoleSink(text);
    NoteShownText(text);
    return;
  }
  WriteLines(text, hostConsoleOnStderr ? stderr : stdout, &consoleEnds);
}

void PrintValueText(const char* text) {
  WriteLines(text, stdout, &valueEnds);
}
