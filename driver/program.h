// The program's entry: start-up, then help, /AUTO or the menu.
#ifndef DRIVER_PROGRAM_H_
#define DRIVER_PROGRAM_H_

// Set by the platform before ProgramMain, or left null: the settings file to
// use in place of dosmixer.cfg next to the executable.
extern const char* configFileOverride;
// Set by the platform when the user named the settings file: /AUTO then
// stops with one line, before any port is touched, when the file cannot be
// read, rather than set the card to the defaults. The menu still starts,
// on the defaults, and S creates the file.
extern bool configFileNamed;

// argv[0] is the full path of the executable. Gives the exit status.
int ProgramMain(int argc, char** argv);

#endif  // DRIVER_PROGRAM_H_
