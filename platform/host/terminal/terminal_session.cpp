// The terminal session. curses runs in the alternate screen; what the
// program prints meanwhile shows on the menu's screen, and what was printed
// since its last clear comes out on the normal screen after the end, where
// it stays, as the DOS program's last messages stay on screen. Every way
// out (the exit, an error, the break key, a signal, the end of input) runs
// ExitProgram, whose hook gives the terminal back.
#include "platform/host/terminal/terminal_session.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "base/clib.h"
#include "driver/exit_status.h"
#include "platform/host/files/growing_text.h"
#include "platform/host/files/line_ends.h"
#include "platform/host/privilege/capabilities.h"
#include "platform/host/process/clib_hooks.h"
#include "platform/host/process/fatal_signals.h"
#include "platform/host/terminal/curses_library.h"

static bool started = false;
static bool running = false;
static termios foundTerminal;
static SCREEN* screen = nullptr;
// The console text since the screen was last cleared.
static GrowingText consoleText;

// SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP and SIGWINCH go into this pipe,
// for the key wait to take.
static int signalPipe[2] = {-1, -1};
static bool stopsIgnored = false;

static void ForwardSignal(int number) {
  int saved = errno;
  uint8_t byte = static_cast<uint8_t>(number);
  if (write(signalPipe[1], &byte, 1) < 0) {
    // The pipe is full: a signal is already on its way.
  }
  errno = saved;
}

static void ForwardSignals() {
  if (pipe(signalPipe) != 0) return;
  fcntl(signalPipe[0], F_SETFL, O_NONBLOCK);
  fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
  struct sigaction action = {};
  action.sa_handler = ForwardSignal;
  sigemptyset(&action.sa_mask);
  // A stop that whoever started us ignores stays ignored, Ctrl-Z included.
  struct sigaction found;
  stopsIgnored =
      sigaction(SIGTSTP, nullptr, &found) == 0 && found.sa_handler == SIG_IGN;
  static const int kForwarded[] = {SIGINT,  SIGTERM, SIGHUP,
                                   SIGQUIT, SIGTSTP, SIGWINCH};
  for (int number : kForwarded) {
    if (number != SIGTSTP || !stopsIgnored) sigaction(number, &action, nullptr);
  }
}

int ForwardedSignalSource() {
  return signalPipe[0];
}

int TakeForwardedSignal() {
  uint8_t number;
  return read(signalPipe[0], &number, 1) == 1 ? number : 0;
}

// Kept with LF alone at the line ends, as standard output gets its lines.
void KeepConsoleText(const char* text) {
  static LineEnds keptLineEnds;
  char chunk[512];
  while (*text != '\0') {
    text = EndLinesWithLf(text, chunk, sizeof chunk, &keptLineEnds);
    // Text that memory cannot hold is left out; the menu still shows it.
    AppendString(&consoleText, chunk);
  }
}

void ForgetConsoleText() {
  ClearText(&consoleText);
}

static void EndTerminalSession() {
  if (!running) return;
  running = false;
  curses->endwin();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &foundTerminal);
  GiveTerminalBackOnSignal(nullptr, nullptr);
  hostConsoleSink = nullptr;
  fputs(TextOf(consoleText), stdout);
  fflush(stdout);
}

// The menu places every line itself: a terminal that cannot move its
// cursor (a dumb one) cannot show it. It is asked before curses starts, so
// that a refusal sends nothing to the terminal.
static bool CanAddressCursor() {
  int error = 0;
  if (curses->setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  const char* move = curses->tigetstr("cup");
  bool can = move != nullptr && move != reinterpret_cast<const char*>(-1);
  curses->del_curterm(*curses->currentTerminal);
  return can;
}

// What endwin() sends to give the screen back, for a handler that cannot
// call it: the normal screen, the cursor and the attributes as they were.
// It is made once, when the session starts, and kept as long as the
// handler keeps it.
static const char* LeaveSequence() {
  static char leave[kLeaveCapacity];
  if (leave[0] != '\0') return leave;
  static const char* const kParts[] = {"sgr0", "cnorm", "rmkx", "rmcup"};
  size_t length = 0;
  for (const char* name : kParts) {
    const char* part = curses->tigetstr(name);
    if (part == nullptr || part == reinterpret_cast<const char*>(-1)) continue;
    for (; *part != '\0' && length < sizeof leave - 1; ++part) {
      // A delay ("$<5>") is for tputs to wait out, not to send.
      const char* close =
          part[0] == '$' && part[1] == '<' ? strchr(part, '>') : nullptr;
      if (close != nullptr) {
        part = close;
      } else {
        leave[length++] = *part;
      }
    }
  }
  leave[length] = '\0';
  return leave;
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
  char reason[256];
  if (!LoadCursesLibrary(reason, sizeof reason)) {
    char line[320];
    snprintf(line, sizeof line,
             "The mixer menu cannot load its terminal library: %s.\n", reason);
    Refuse(line);
  }
  CatchFatalSignalsForTerminal();
  tcgetattr(STDIN_FILENO, &foundTerminal);
  ForgetTerminalPathsWhilePrivileged();
  if (CanAddressCursor()) screen = curses->newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    Refuse("The mixer menu cannot drive this terminal (see TERM).\n");
  }
  running = true;
  GiveTerminalBackOnSignal(&foundTerminal, LeaveSequence());
  hostShutdownHook = EndTerminalSession;
  curses->raw();
  curses->noecho();
  curses->nonl();
  if (curses->has_colors()) curses->start_color();
  ForwardSignals();
}

// SIGTSTP's own action stops the process; the shell that continues it
// gets the terminal as it was found. curses takes the terminal again at
// the next refresh, which then draws the whole screen. A process that no
// shell can continue (an orphaned group) is not stopped at all.
void SuspendTerminalSession() {
  if (!running || stopsIgnored) return;
  curses->endwin();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &foundTerminal);
  GiveTerminalBackOnSignal(nullptr, nullptr);
  fflush(stdout);
  struct sigaction stop = {};
  struct sigaction forward;
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &forward);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &forward, nullptr);
  GiveTerminalBackOnSignal(&foundTerminal, LeaveSequence());
}
