// The signals that end the program at once. Each gives the terminal back
// before the program ends with that signal's own status.
#ifndef PLATFORM_HOST_PROCESS_FATAL_SIGNALS_H_
#define PLATFORM_HOST_PROCESS_FATAL_SIGNALS_H_

#include <stddef.h>
#include <termios.h>

// The most of the terminal's leave sequence that a handler sends.
constexpr size_t kLeaveCapacity = 128;

// Installs, once, at the start, what every way needs: a bus error in the
// card's mapping is reported (ReportCutMapping). Until the terminal is
// taken, every other signal keeps its own action, which ends the program
// with that signal's status as the handler would; a file-size limit's
// SIGXFSZ ends it too, but for a save's own write (files/temp_files.h).
void InstallFatalSignalHandlers();
// Gives every other signal that ends the program the handler, before the
// terminal is taken; once.
void CatchFatalSignalsForTerminal();
// From now on a fatal signal writes leave (the terminal's own sequence
// back to the normal screen) and sets the terminal to found; null: the
// terminal is as found, nothing to give back.
void GiveTerminalBackOnSignal(const termios* found, const char* leave);
// A bus error inside [start, start + size), a mapped file cut short by
// another process, is reported in one line naming path, and ends the
// program with status, as a cut that the program sees for itself does.
void ReportCutMapping(const void* start, size_t size, const char* path,
                      int status);

#endif  // PLATFORM_HOST_PROCESS_FATAL_SIGNALS_H_
