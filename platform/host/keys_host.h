// Key input from the terminal in raw mode: bytes decoded into PC keys, with
// the break key, the end of input and the ending signals turned into the
// program's one way out.
#ifndef PLATFORM_HOST_KEYS_HOST_H_
#define PLATFORM_HOST_KEYS_HOST_H_

#include <stdint.h>

struct HostKey {
  uint8_t code;
  uint8_t scan;   // the second code of an extended key
  bool extended;  // two codes: 0, then scan
};

// Exit statuses of the ways out that end the program at once.
constexpr int kBreakStatus = 130;       // Ctrl-C, as for SIGINT
constexpr int kEndOfInputStatus = 1;    // the terminal went away
constexpr int kSignalStatusBase = 128;  // plus the signal number

// Routes SIGINT, SIGTERM, SIGHUP and SIGWINCH into the input wait.
void StartTerminalInput();
// True when a whole key is ready, waiting at most waitMs for one.
bool HostKeyReady(int waitMs);
// Waits for the next key.
HostKey TakeHostKey();

#endif  // PLATFORM_HOST_KEYS_HOST_H_
