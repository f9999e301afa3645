// Placeholder until this unit lands.
#include "driver/options.h"
char commandLine[kCommandLineCapacity];
uint16_t autoMode;
uint16_t debugMode;
uint16_t ReadOptions(int, char**) { return 0; }
uint16_t AcceptPortNumber(const char*, uint16_t*) { return 0; }
void PrintHelp() {}
