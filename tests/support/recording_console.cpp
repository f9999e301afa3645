// Bound at link time in place of the host's console.
#include "tests/support/recording_console.h"

#include "base/clib.h"
#include "platform/host/process/clib_hooks.h"

char printLine[kHostPathCapacity + 256];
const uint16_t kPrintLineCapacity = sizeof printLine;

bool hostConsoleOnStderr = false;

namespace {
std::string recorded;
std::string values;
}  // namespace

void PrintValueText(const char* text) {
  values += text;
}

std::string TakeRecordedValues() {
  std::string text;
  text.swap(values);
  return text;
}

// As the menu's screen on Linux shows it, all of it counts as shown.
void PrintText(const char* text) {
  recorded += text;
  NoteShownText(text);
}

void ResetRecordedOutput() {
  recorded.clear();
  values.clear();
}

std::string TakeRecordedOutput() {
  std::string text;
  text.swap(recorded);
  return text;
}
