// The program's entry: start-up, then help, /AUTO or the menu.
#ifndef DRIVER_PROGRAM_H_
#define DRIVER_PROGRAM_H_

#include <stdint.h>

// Set by the platform before ProgramMain, or left null: the settings file to
// use in place of dosmixer.cfg next to the executable.
extern const char* configFileOverride;

// The start-up that every way shares: the settings file located and
// loaded, then the options read over it. Gives 1 when help was asked for.
uint16_t LoadSettingsAndOptions(int argc, char** argv);

// argv[0] is the full path of the executable. Gives the exit status.
int ProgramMain(int argc, char** argv);

#endif  // DRIVER_PROGRAM_H_
