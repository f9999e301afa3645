// The terminal as the program's screen: started when the screen is first
// used, given back exactly as it was found on every way out.
#ifndef PLATFORM_HOST_TERMINAL_SESSION_H_
#define PLATFORM_HOST_TERMINAL_SESSION_H_

// Starts the session once: refuses, with one line and a non-zero exit,
// when standard input or output is no terminal.
void EnsureTerminalSession();
// Drops the console text kept while the screen is up, as a clear of the
// screen erases it on DOS.
void ForgetConsoleText();

// The read end of the pipe that the ending signals and SIGWINCH are sent
// into once the session runs, for the key wait to watch; -1 before.
int ForwardedSignalSource();
// The number of the next signal sent into the pipe, or 0 when none waits.
int TakeForwardedSignal();

#endif  // PLATFORM_HOST_TERMINAL_SESSION_H_
