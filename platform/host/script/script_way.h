// The settings from a script, without the menu: --set saves and writes
// them to the card, --get and --show print them and touch no card.
#ifndef PLATFORM_HOST_SCRIPT_SCRIPT_WAY_H_
#define PLATFORM_HOST_SCRIPT_SCRIPT_WAY_H_

#include "platform/host/script/host_options.h"

// argv holds the DOS-style words alone, argv[0] the program's full path.
// Gives the exit status: 0 done, 1 when the save or the card failed.
int RunScriptWay(const HostOptions& options, int argc, char** argv);

#endif  // PLATFORM_HOST_SCRIPT_SCRIPT_WAY_H_
