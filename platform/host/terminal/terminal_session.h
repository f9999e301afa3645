// The terminal as the program's screen: started when the screen is first
// used, given back exactly as it was found on every way out.
#ifndef PLATFORM_HOST_TERMINAL_TERMINAL_SESSION_H_
#define PLATFORM_HOST_TERMINAL_TERMINAL_SESSION_H_

// Starts the session once: refuses, with one line and a non-zero exit,
// when standard input or output is no terminal.
void EnsureTerminalSession();
// Keeps console text printed while the screen is up, for the normal screen
// after the end: what was printed since the screen was last cleared stays,
// as it stays on the PC's screen after the program.
void KeepConsoleText(const char* text);
// Drops the console text kept, as a clear of the screen erases it on DOS.
void ForgetConsoleText();
// Gives the terminal back and stops the program, as Ctrl-Z does in other
// terminal programs; takes the terminal again once the shell continues it
// (fg). The screen is then to be drawn whole.
void SuspendTerminalSession();

// The read end of the pipe that the ending signals, SIGTSTP and SIGWINCH
// are sent into once the session runs, for the key wait to watch; -1
// before.
int ForwardedSignalSource();
// The number of the next signal sent into the pipe, or 0 when none waits.
int TakeForwardedSignal();

#endif  // PLATFORM_HOST_TERMINAL_TERMINAL_SESSION_H_
