/*
 * Runs the shutdown hook before printing the reason, then exits with status.
 */
#include "platform/host/host_stop.h"

#include <stdarg.h>
#include <stdio.h>

#include "base/clib.h"
#include "platform/host/clib_host.h"

void StopHost(int status, const char* format, ...) {
  if (hostShutdownHook != nullptr) hostShutdownHook();
  // Cleared so that another StopHost call does not run it again.
  hostShutdownHook = nullptr;
  va_list args;
  va_start(args, format);
  fputs("27brt40t: ", stderr);
  vfprintf(stderr, format, args);
  fputc('\n', stderr);
  va_end(args);
  ExitProgram(status);
}
