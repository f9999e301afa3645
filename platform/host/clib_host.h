// Host-only hooks of the C library subset, for the terminal layer and the
// tests. The core never sees these.
#ifndef PLATFORM_HOST_CLIB_HOST_H_
#define PLATFORM_HOST_CLIB_HOST_H_

// While set, standard output goes here instead: the terminal layer keeps
// the console text while the menu owns the screen.
typedef void (*HostConsoleSink)(const char* text);
extern HostConsoleSink hostConsoleSink;

// Runs on ExitProgram before the process ends: gives the terminal back.
typedef void (*HostShutdownHook)();
extern HostShutdownHook hostShutdownHook;

// For tests: the number of characters that WriteTextString still writes
// before it fails; -1 (the default) never fails.
extern int hostWriteFailAfter;

#endif  // PLATFORM_HOST_CLIB_HOST_H_
