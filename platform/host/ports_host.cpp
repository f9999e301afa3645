// The port primitives on Linux, and the one switch between the back ends:
// the simulated card, whose state file is mapped at the first access, or the
// machine's own ports. Every access is appended to the port trace of the
// --trace option, and, on the simulated card, to the trace that the card's
// state names.
#include "platform/host/ports_host.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/clib.h"
#include "driver/exit_status.h"
#include "hw/ports.h"
#include "platform/host/privilege/capabilities.h"
#include "platform/host/privilege/invoking_user.h"
#include "platform/host/privilege/io_ports.h"
#include "platform/host/privilege/kernel_owner_check.h"
#include "platform/host/privilege/port_allowlist.h"
#include "platform/host/privilege/port_trace.h"
#include "platform/host/privilege/shared_settings.h"
#include "platform/host/process/fatal_signals.h"
#include "platform/host/process/host_lines.h"
#include "platform/host/process/host_stop.h"
#include "sim/card_model.h"
#include "sim/card_state_file.h"

namespace {

constexpr size_t kMessageCapacity = PATH_MAX + 128;

PortBackEnd backEnd = PortBackEnd::kSimulatedCard;
CardState* card = nullptr;
int cardFile = -1;  // the state file, to see that it stays whole
char cardPath[PATH_MAX];
TraceSink cardTrace;    // the file that the card's state names
TraceSink optionTrace;  // the file of --trace
char optionTraceName[kTraceNameCapacity] = "";
bool optionTraceAsked = false;  // a name in optionTraceName, said apart
bool optionTraceStarted = false;
// Whoever may write the card's state file chooses where its trace goes:
// root follows that name only in a state file of its own.
bool cardTraceFollowed = true;
char message[kMessageCapacity];
// The card while an access needs no more than the card's own work and the
// look at its mark: the simulated card is mapped, no --trace is asked for,
// and the card's own trace is neither open nor refused. Null otherwise;
// each access that takes the longer way sets it again.
CardState* plainCard = nullptr;

void NotePlainPath();

// Maps the card at the first access.
[[gnu::noinline]] CardState* MapCard() {
  if (!DefaultCardStatePath(cardPath, sizeof(cardPath))) {
    StopHost(kUnusableFileStatus,
             "cannot find the simulated card's state file");
  }
  struct stat info;
  card =
      OpenCardStateKept(cardPath, message, sizeof(message), &cardFile, &info);
  if (card == nullptr) StopHost(kUnusableFileStatus, "%s", message);
  cardTraceFollowed = geteuid() != 0 || info.st_uid == 0;
  ReportCutMapping(card, kCardMarkedSpan, cardPath, kUnusableFileStatus);
  NotePlainPath();
  return card;
}

inline CardState* Card() {
  return card != nullptr ? card : MapCard();
}

[[noreturn]] void StopAtCutCard() {
  StopHost(kUnusableFileStatus, "card state file %s was cut short while in use",
           cardPath);
}

// A file cut to nothing faults at the next access (the bus error's own
// line); one cut within its last page does not: what the run writes past
// the new end is lost, and a read there gives zeros. That cut zeroes the
// card's mark, so each access is followed by a look at the mark, and its
// value is used only when the mark, or else the file's size, says that
// the file was whole after it.
inline void CheckCardWhole() {
  if (CardMarkStands(card)) return;
  if (CardStateCut(cardFile)) StopAtCutCard();
  MarkCardState(card);  // the page went to the disk, which took the mark
}

// No trace named in the card and none open or refused: nothing to follow
// or to drop.
bool CardTraceIdle() {
  return Card()->traceFile[0] == '\0' && cardTrace.fd < 0 &&
         cardTrace.refused[0] == '\0';
}

// The card's own trace may be named again at any access, by another
// process: plainCard stands for what this run alone changes.
void NotePlainPath() {
  bool plain = backEnd == PortBackEnd::kSimulatedCard && !optionTraceAsked &&
               cardTrace.fd < 0 && cardTrace.refused[0] == '\0';
  plainCard = plain ? card : nullptr;
}

// Follows the trace file named in the card's state, which another process
// may change at any time; a file that cannot take the trace is reported
// once. The file of --trace is not written twice.
void FollowCardTrace() {
  if (CardTraceIdle()) return;
  char wanted[kTraceNameCapacity];
  // The name in the state may lack its terminator: it is copied bounded.
  snprintf(wanted, sizeof(wanted), "%.*s", static_cast<int>(sizeof(wanted) - 1),
           Card()->traceFile);
  if (strcmp(wanted, optionTraceName) == 0) wanted[0] = '\0';
  if (!cardTraceFollowed && wanted[0] != '\0') {
    static bool told = false;
    if (!told) {
      PrintHostLine(
          "not writing the card's trace to %s: root follows only the trace "
          "of a card file of root's",
          wanted);
    }
    told = true;
    wanted[0] = '\0';
  }
  if (!FollowTraceFile(&cardTrace, wanted, message, sizeof(message))) {
    PrintHostLine("%s", message);
  }
}

// The file of --trace must open when it is first wanted; later, when it was
// removed and cannot be made again, the run goes on without it.
void FollowOptionTrace() {
  if (!optionTraceAsked) return;
  if (FollowTraceFile(&optionTrace, optionTraceName, message,
                      sizeof(message))) {
    optionTraceStarted = true;
    return;
  }
  if (!optionTraceStarted) StopHost(kUnusableFileStatus, "%s", message);
  PrintHostLine("%s", message);
}

// Without root, the blocks must stand where the card's can; so must they
// for root when the settings file may be another user's doing, or that
// user would choose what root writes to.
void RefuseUnusualBase(uint16_t base, uint16_t count) {
  char limit[PATH_MAX + 64];
  const char* held = "without root";
  if (StartedByRoot()) {
    const char* settings = SettingsFileOpenToOthers();
    held = nullptr;
    if (settings != nullptr) {
      snprintf(limit, sizeof limit,
               "with a settings file that others may write (%s)", settings);
      held = limit;
    }
  }
  char line[kMessageCapacity + sizeof limit];
  if (RefusePortBlock(held, base, count, line, sizeof(line))) {
    StopHost(kRefusedPortStatus, "%s", line);
  }
}

inline uint16_t SimulatedAccess(CardState* state, PortCycle cycle,
                                uint16_t port, uint16_t value) {
  switch (cycle) {
    case kCycleInByte:
      return CardInByte(state, port);
    case kCycleOutByte:
      CardOutByte(state, port, static_cast<uint8_t>(value));
      return value;
    case kCycleInWord:
      return CardInWord(state, port);
    case kCycleOutWord:
      CardOutWord(state, port, value);
      return value;
  }
  return value;
}

// Every access with a trace to follow or to write, and the real ports.
[[gnu::noinline]] uint16_t FollowedAccess(PortCycle cycle, uint16_t port,
                                          uint16_t value) {
  FollowOptionTrace();
  uint16_t result = value;
  switch (backEnd) {
    case PortBackEnd::kSimulatedCard:
      FollowCardTrace();
      result = SimulatedAccess(Card(), cycle, port, value);
      CheckCardWhole();
      break;
    case PortBackEnd::kIo:
      result = IoAccess(cycle, port, value);
      break;
  }
  WriteTraceLine(&cardTrace, cycle, port, result);
  WriteTraceLine(&optionTrace, cycle, port, result);
  NotePlainPath();
  return result;
}

// The one switch point between the back ends. The run's usual path, the
// simulated card without a trace, does no more than the card's own work
// and the look at its mark.
inline uint16_t Access(PortCycle cycle, uint16_t port, uint16_t value) {
  CardState* state = plainCard;
  if (state == nullptr || state->traceFile[0] != '\0') {
    return FollowedAccess(cycle, port, value);
  }
  uint16_t result = SimulatedAccess(state, cycle, port, value);
  CheckCardWhole();
  return result;
}

}  // namespace

void UsePortBackEnd(PortBackEnd chosen) {
  backEnd = chosen;
  NotePlainPath();
}

PortBackEnd ChosenPortBackEnd() {
  return backEnd;
}

const char* SimulatedCardPath() {
  Card();
  return cardPath;
}

int SimulatedCardDescriptor() {
  Card();
  return cardFile;
}

// Whatever the run wrote to a file that was cut, removed or replaced is
// lost: it is said before the lock that covered the writes goes.
void CheckSimulatedCardKept() {
  if (card == nullptr) return;
  struct stat held, named;
  if (fstat(cardFile, &held) != 0) return;  // nothing to compare
  if (held.st_size < static_cast<off_t>(sizeof(CardState))) StopAtCutCard();
  if (lstat(cardPath, &named) != 0) {
    StopHost(kUnusableFileStatus, "card state file %s was removed while in use",
             cardPath);
  }
  if (named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
    StopHost(kUnusableFileStatus,
             "card state file %s was replaced while in use", cardPath);
  }
}

void ForgetSimulatedCard() {
  if (card == nullptr) return;
  ReportCutMapping(nullptr, 0, cardPath, kUnusableFileStatus);
  munmap(card, sizeof(CardState));
  close(cardFile);
  card = nullptr;
  cardFile = -1;
  plainCard = nullptr;
}

// The name is made whole, as 27brt40t-cardsim keeps the card's, so that one
// file named both ways is written once.
void TracePortsTo(const char* path) {
  char folder[PATH_MAX] = "";
  if (path[0] != '/' && getcwd(folder, sizeof(folder)) == nullptr) {
    folder[0] = '\0';
  }
  int length = snprintf(optionTraceName, sizeof(optionTraceName), "%s%s%s",
                        folder, folder[0] != '\0' ? "/" : "", path);
  if (length < 0 || static_cast<size_t>(length) >= sizeof(optionTraceName)) {
    StopHost(kUnusableFileStatus, "the name of the trace file is too long");
  }
  optionTraceAsked = optionTraceName[0] != '\0';
  NotePlainPath();
}

// Every rule before the right to the ports is asked for: a block that the
// mode may not use, that reaches the system board's ports (on either back
// end, so that a settings file made on the simulated card holds no such
// port either) or that the kernel has given to a driver is not even asked
// for, and nothing else is touched.
void ClaimPortBlock(uint16_t base, uint16_t count) {
  if (backEnd == PortBackEnd::kIo) RefuseUnusualBase(base, count);
  char line[kMessageCapacity];
  if (RefuseSystemBoardBlock(base, count, line, sizeof(line))) {
    StopHost(kRefusedPortStatus, "%s", line);
  }
  if (backEnd == PortBackEnd::kIo) {
    RefuseKernelOwnedBlock(base, count);
    GrantIoBlock(base, count);
  }
  FollowOptionTrace();
}

// The grants outlive the capabilities that made them.
void EndPortClaims() {
  DropCapabilities();
}

uint16_t PortInByte(uint16_t port) {
  return Access(kCycleInByte, port, 0) & 0xFF;
}

void PortOutByte(uint16_t port, uint16_t value) {
  Access(kCycleOutByte, port, value & 0xFF);
}

uint16_t PortInWord(uint16_t port) {
  return Access(kCycleInWord, port, 0);
}

void PortOutWord(uint16_t port, uint16_t value) {
  Access(kCycleOutWord, port, value);
}
