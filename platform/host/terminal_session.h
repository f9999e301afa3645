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

#endif  // PLATFORM_HOST_TERMINAL_SESSION_H_
