// Host-only hooks of the C library subset, for the terminal layer and the
// tests. The core never sees these. The seams at the top of platform/host
// hold them (clib_host.cpp, console_host.cpp); the rooms that set them
// stand below the seams, so the hooks are declared down here.
#ifndef PLATFORM_HOST_PROCESS_CLIB_HOOKS_H_
#define PLATFORM_HOST_PROCESS_CLIB_HOOKS_H_

#include <stdint.h>

// Room for a Linux path: a directory of up to 4095 bytes and a file name.
constexpr uint16_t kHostPathCapacity = 4096 + 16;

// While set, standard output goes here instead: the terminal layer shows
// the console text on the menu's screen while the menu owns the terminal.
typedef void (*HostConsoleSink)(const char* text);
extern HostConsoleSink hostConsoleSink;

// While set, the console goes to stderr without its empty lines: a script's
// way keeps standard output for the values asked for, and prints nothing
// on success.
extern bool hostConsoleOnStderr;
// Text on standard output, lines ended with LF alone: a value that a
// script's way was asked for.
void PrintValueText(const char* text);

// Runs on ExitProgram before the process ends: gives the terminal back.
typedef void (*HostShutdownHook)();
extern HostShutdownHook hostShutdownHook;

#endif  // PLATFORM_HOST_PROCESS_CLIB_HOOKS_H_
