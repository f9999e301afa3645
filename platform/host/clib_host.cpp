// The narrow C library on Linux, over <cstdio> and <cstring>.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/clib.h"
#include "driver/exit_status.h"
#include "platform/host/process/clib_hooks.h"
#include "platform/host/process/host_lines.h"

int FormatTextList(char* buffer, uint16_t capacity, const char* format,
                   va_list args) {
  if (capacity == 0) return 0;
  int length = vsnprintf(buffer, capacity, format, args);
  if (length < 0) {
    buffer[0] = '\0';
    return 0;
  }
  return length < capacity ? length : capacity - 1;
}

int CompareText(const char* a, const char* b, uint16_t count) {
  return strncmp(a, b, count);
}

uint16_t TextLength(const char* text) {
  size_t length = strlen(text);
  return length > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(length);
}

void CopyText(char* destination, const char* source, uint16_t capacity) {
  if (capacity == 0) return;
  size_t length = strnlen(source, capacity - 1);
  memcpy(destination, source, length);
  destination[length] = '\0';
}

HostShutdownHook hostShutdownHook = nullptr;

// Output that standard output could not take (a full disk, a closed pipe)
// is a failure, even where the program itself went well: stdio's error
// flag keeps any earlier failed write.
void ExitProgram(int status) {
  fflush(stdout);
  if (hostShutdownHook != nullptr) hostShutdownHook();
  if (fflush(stdout) != 0 || ferror(stdout) != 0) {
    PrintHostLine("cannot write to standard output");
    if (status == 0) status = kOutputFailedStatus;
  }
  exit(status);
}
