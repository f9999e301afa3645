// The handlers run on a stack of their own (a stack overflow is one of the
// signals) and do only what is safe in a handler: write(), tcsetattr(),
// _exit() and the re-raise, with bytes prepared beforehand.
#include "platform/host/process/fatal_signals.h"

#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "platform/host/process/host_lines.h"

namespace {

// Every number up to SIGRTMAX gets the handler but these. What is left
// are the signals whose default action ends the process: SIGPWR, SIGSTKFLT
// and the real-time ones among them.
const int kLeftAlone[] = {
    // Ignored, stopping or continuing by default; or never caught.
    SIGCHLD, SIGCONT, SIGURG, SIGWINCH, SIGTSTP, SIGTTIN, SIGTTOU, SIGSTOP,
    SIGKILL,
    // Fatal, but taken elsewhere: the terminal input takes these to the
    // normal shutdown.
    SIGINT, SIGTERM, SIGHUP, SIGQUIT};

bool GetsTheHandler(int number) {
  for (int alone : kLeftAlone) {
    if (alone == number) return false;
  }
  return true;
}

constexpr size_t kReportCapacity = 4200;

volatile sig_atomic_t terminalTaken = 0;
termios foundTerminal;
char leaveSequence[kLeaveCapacity];
size_t leaveLength = 0;

const char* mappingStart = nullptr;
size_t mappingSize = 0;
char cutReport[kReportCapacity];
size_t cutReportLength = 0;
int cutStatus = 0;

alignas(16) char handlerStack[64 * 1024];

void WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    ssize_t written = write(fd, bytes, count);
    if (written <= 0) return;
    bytes += written;
    count -= static_cast<size_t>(written);
  }
}

void EndOnSignal(int number, siginfo_t* info, void*) {
  if (terminalTaken) {
    WriteAll(STDOUT_FILENO, leaveSequence, leaveLength);
    tcsetattr(STDIN_FILENO, TCSANOW, &foundTerminal);
  }
  const char* address = static_cast<const char*>(info->si_addr);
  if (number == SIGBUS && mappingStart != nullptr && address >= mappingStart &&
      address < mappingStart + mappingSize) {
    WriteAll(STDERR_FILENO, cutReport, cutReportLength);
    _exit(cutStatus);
  }
  // The handler was reset to the default on entry and the signal is not
  // held back: this ends the process with the signal's own status.
  raise(number);
}

// A signal ignored by whoever started us stays ignored.
void CatchUnlessIgnored(int number, const struct sigaction& action) {
  struct sigaction found;
  if (sigaction(number, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) {
    return;
  }
  sigaction(number, &action, nullptr);
}

struct sigaction EndingAction() {
  struct sigaction action = {};
  action.sa_sigaction = EndOnSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  return action;
}

}  // namespace

void InstallFatalSignalHandlers() {
  // A bus error comes from the process's own access, not from another
  // process, so the handler goes in at once and the action found is put
  // back only where it was to ignore it: one call at every start.
  struct sigaction action = EndingAction();
  struct sigaction found;
  if (sigaction(SIGBUS, &action, &found) == 0 && found.sa_handler == SIG_IGN) {
    sigaction(SIGBUS, &found, nullptr);
  }
}

void CatchFatalSignalsForTerminal() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  stack_t stack = {};
  stack.ss_sp = handlerStack;
  stack.ss_size = sizeof handlerStack;
  sigaltstack(&stack, nullptr);
  // The numbers that the C library keeps for itself refuse the handler.
  for (int number = 1; number <= SIGRTMAX; ++number) {
    if (number != SIGBUS && GetsTheHandler(number)) {
      CatchUnlessIgnored(number, EndingAction());
    }
  }
}

void GiveTerminalBackOnSignal(const termios* found, const char* leave) {
  terminalTaken = 0;
  if (found == nullptr) return;
  foundTerminal = *found;
  leaveLength = strnlen(leave, kLeaveCapacity - 1);
  memcpy(leaveSequence, leave, leaveLength);
  terminalTaken = 1;
}

void ReportCutMapping(const void* start, size_t size, const char* path,
                      int status) {
  cutStatus = status;
  cutReportLength =
      FormatHostLine(cutReport, sizeof cutReport,
                     "card state file %s was cut short while in use", path);
  mappingSize = size;
  mappingStart = static_cast<const char*>(start);
}
