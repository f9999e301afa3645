#include "platform/host/process/host_stop.h"

#include <stdarg.h>

#include "base/clib.h"
#include "platform/host/process/clib_hooks.h"
#include "platform/host/process/host_lines.h"

void StopHost(int status, const char* format, ...) {
  if (hostShutdownHook != nullptr) hostShutdownHook();
  hostShutdownHook = nullptr;
  va_list args;
  va_start(args, format);
  PrintHostLineList(format, args);
  va_end(args);
  ExitProgram(status);
}
