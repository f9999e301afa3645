// The command line: joined, upper-cased words searched for options.
#ifndef DRIVER_OPTIONS_H_
#define DRIVER_OPTIONS_H_

#include <stdint.h>

constexpr uint16_t kCommandLineCapacity = 200;

extern char commandLine[kCommandLineCapacity];
extern uint16_t autoMode;
extern uint16_t debugMode;

// Joins argv[1..] into commandLine and sets autoMode and debugMode from it.
// Gives 1 when help was asked for.
uint16_t ReadOptions(int argc, char** argv);
// Sets SBAddr and SSAddr from the ports that commandLine names, over those
// of the file: call it after ReadOptions and the load.
void ReadPortOptions();
// Takes text as a hexadecimal port; gives 1 and stores it in port when it
// is at least 0x200, else 0 with port unchanged.
uint16_t AcceptPortNumber(const char* text, uint16_t* port);
// The eight help lines, on standard output.
void PrintHelp();

#endif  // DRIVER_OPTIONS_H_
