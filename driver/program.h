// The program's entry: start-up, then help, /AUTO or the menu.
#ifndef DRIVER_PROGRAM_H_
#define DRIVER_PROGRAM_H_

#include <stdint.h>

// Set by the platform before ProgramMain, or left null: the settings file to
// use in place of dosmixer.cfg next to the executable.
extern const char* configFileOverride;
// Set by the platform when the user named the settings file: /AUTO then
// stops with one line, before any port is touched, when the file cannot be
// read, rather than set the card to the defaults. The menu still starts,
// on the defaults, and S creates the file.
extern bool configFileNamed;

// The start-up that every way shares, in two steps. First the settings
// file is located and the options are read; gives 1 when help was asked
// for. Then the settings are loaded and the port options put over them;
// a way that may save holds the card across this step.
uint16_t LocateSettingsAndReadOptions(int argc, char** argv);
void LoadSettingsUnderOptions(int argc);
// Claims the card's blocks whose ports are known: the mixer's, the codec's.
void ClaimCardBlocks();
// 1, after one line on the console, when the user named a settings file
// that cannot be read; a way that only reads the settings then stops.
uint16_t RefuseUnreadableNamedFile();

// argv[0] is the full path of the executable. Gives the exit status.
int ProgramMain(int argc, char** argv);

#endif  // DRIVER_PROGRAM_H_
