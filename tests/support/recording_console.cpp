// Bound at link time in place of the host's console.
#include "tests/support/recording_console.h"

#include "base/clib.h"
#include "platform/host/clib_host.h"

char printLine[kHostPathCapacity + 256];
const uint16_t kPrintLineCapacity = sizeof printLine;

namespace {
std::string recorded;
}  // namespace

// As the menu's screen on Linux shows it, all of it counts as shown.
void PrintText(const char* text) {
  recorded += text;
  NoteShownText(text);
}

void ResetRecordedOutput() {
  recorded.clear();
}

std::string TakeRecordedOutput() {
  std::string text;
  text.swap(recorded);
  return text;
}
