// The Linux entry. Word 0 must be the full path of the executable, as DOS
// gives it; argv[0] may be a bare name found on PATH, so the kernel's own
// link to the running file is taken instead.
#include <limits.h>
#include <stdlib.h>

#include "clib.h"
#include "driver/program.h"
#include "platform/host/fatal_signals.h"

int main(int argc, char** argv) {
  InstallFatalSignalHandlers();
  static char selfPath[PATH_MAX];
  if (realpath("/proc/self/exe", selfPath) != nullptr) argv[0] = selfPath;
  // Every end goes through ExitProgram, which gives the terminal back.
  ExitProgram(ProgramMain(argc, argv));
}
