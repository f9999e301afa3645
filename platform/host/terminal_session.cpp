// The terminal session. curses runs in the alternate screen; what the
// program prints meanwhile is kept and shown on the normal screen after the
// end, where it stays, as the DOS program's last messages stay on screen.
// Every way out (the exit, an error, the break key, a signal, the end of
// input) runs ExitProgram, whose hook gives the terminal back.
#include "platform/host/terminal_session.h"

#include <curses.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "clib.h"
#include "platform/host/clib_host.h"
#include "platform/host/terminal_input.h"

constexpr int kNoTerminalStatus = 1;
constexpr size_t kConsoleCapacity = 16384;

static bool started = false;
static bool running = false;
static termios foundTerminal;
static SCREEN* screen = nullptr;
static char consoleText[kConsoleCapacity];
static size_t consoleLength = 0;

// When the text outgrows the buffer, the oldest lines go: what must stay on
// the screen at the end is the last of it (a dump follows a flood of
// time-out messages).
static void DropOldestConsoleText(size_t room) {
  size_t cut = consoleLength - (kConsoleCapacity - 1 - room);
  const char* lineEnd = static_cast<const char*>(
      memchr(consoleText + cut, '\n', consoleLength - cut));
  if (lineEnd != nullptr) cut = static_cast<size_t>(lineEnd - consoleText) + 1;
  memmove(consoleText, consoleText + cut, consoleLength - cut);
  consoleLength -= cut;
}

static void KeepConsoleText(const char* text) {
  size_t length = strlen(text);
  if (length > kConsoleCapacity - 1) {
    text += length - (kConsoleCapacity - 1);
    length = kConsoleCapacity - 1;
  }
  if (length > kConsoleCapacity - 1 - consoleLength) {
    DropOldestConsoleText(length);
  }
  memcpy(consoleText + consoleLength, text, length);
  consoleLength += length;
  consoleText[consoleLength] = '\0';
}

void ForgetConsoleText() {
  consoleLength = 0;
  consoleText[0] = '\0';
}

static void EndTerminalSession() {
  if (!running) return;
  running = false;
  endwin();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &foundTerminal);
  hostConsoleSink = nullptr;
  fputs(consoleText, stdout);
  fflush(stdout);
}

static void Refuse(const char* line) {
  fputs(line, stderr);
  ExitProgram(kNoTerminalStatus);
}

void EnsureTerminalSession() {
  if (started) return;
  started = true;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    Refuse(
        "The mixer menu needs a terminal on standard input and output; "
        "use /AUTO or /HELP without one.\n");
  }
  tcgetattr(STDIN_FILENO, &foundTerminal);
  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    Refuse("The mixer menu cannot drive this terminal (see TERM).\n");
  }
  running = true;
  hostShutdownHook = EndTerminalSession;
  hostConsoleSink = KeepConsoleText;
  raw();
  noecho();
  nonl();
  if (has_colors()) {
    start_color();
    use_default_colors();
  }
  StartTerminalInput();
}
