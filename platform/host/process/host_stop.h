// The host's way to end the program on a fault of the ports or the card.
#ifndef PLATFORM_HOST_PROCESS_HOST_STOP_H_
#define PLATFORM_HOST_PROCESS_HOST_STOP_H_

// Gives the terminal back first, so that the line can be read, then writes
// the formatted line to stderr as PrintHostLine does and ends with status.
[[noreturn]] void StopHost(int status, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

#endif  // PLATFORM_HOST_PROCESS_HOST_STOP_H_
