// The port primitives on Linux, and the one switch between the back ends:
// the simulated card, whose state file is mapped at the first access, or the
// machine's own ports. Every access is appended to the port trace of the
// --trace option, and, on the simulated card, to the trace that the card's
// state names.
#include "platform/host/ports_host.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>

#include "hw/ports.h"
#include "platform/host/host_stop.h"
#include "platform/host/io_ports.h"
#include "platform/host/port_trace.h"
#include "sim/card_model.h"
#include "sim/card_state_file.h"

namespace {

// A state file or a trace file of the option that cannot be used ends the
// program with this status.
constexpr int kUnusableFileStatus = 2;
constexpr size_t kMessageCapacity = PATH_MAX + 128;

PortBackEnd backEnd = PortBackEnd::kSimulatedCard;
CardState* card = nullptr;
TraceSink cardTrace;    // the file that the card's state names
TraceSink optionTrace;  // the file of --trace
char optionTraceName[kTraceNameCapacity] = "";
bool optionTraceStarted = false;
char message[kMessageCapacity];

CardState* Card() {
  if (card != nullptr) return card;
  static char path[PATH_MAX];
  if (!DefaultCardStatePath(path, sizeof(path))) {
    StopHost(kUnusableFileStatus,
             "cannot find the simulated card's state file");
  }
  card = OpenCardState(path, message, sizeof(message));
  if (card == nullptr) StopHost(kUnusableFileStatus, "%s", message);
  return card;
}

// Follows the trace file named in the card's state, which another process
// may change at any time; a file that cannot take the trace is reported
// once. The file of --trace is not written twice.
void FollowCardTrace() {
  char wanted[kTraceNameCapacity];
  // The name in the state may lack its terminator: it is copied bounded.
  snprintf(wanted, sizeof(wanted), "%.*s", static_cast<int>(sizeof(wanted) - 1),
           Card()->traceFile);
  if (strcmp(wanted, optionTraceName) == 0) wanted[0] = '\0';
  if (!FollowTraceFile(&cardTrace, wanted, message, sizeof(message))) {
    fprintf(stderr, "27brt40t: %s\n", message);
  }
}

// The file of --trace must open when it is first wanted; later, when it was
// removed and cannot be made again, the run goes on without it.
void FollowOptionTrace() {
  if (optionTraceName[0] == '\0') return;
  if (FollowTraceFile(&optionTrace, optionTraceName, message,
                      sizeof(message))) {
    optionTraceStarted = true;
    return;
  }
  if (!optionTraceStarted) StopHost(kUnusableFileStatus, "%s", message);
  fprintf(stderr, "27brt40t: %s\n", message);
}

uint16_t SimulatedAccess(PortCycle cycle, uint16_t port, uint16_t value) {
  CardState* state = Card();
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

// The one switch point between the back ends.
uint16_t Access(PortCycle cycle, uint16_t port, uint16_t value) {
  FollowOptionTrace();
  uint16_t result = value;
  switch (backEnd) {
    case PortBackEnd::kSimulatedCard:
      FollowCardTrace();
      result = SimulatedAccess(cycle, port, value);
      break;
    case PortBackEnd::kIo:
      result = IoAccess(cycle, port, value);
      break;
  }
  WriteTraceLine(&cardTrace, cycle, port, result);
  WriteTraceLine(&optionTrace, cycle, port, result);
  return result;
}

}  // namespace

void UsePortBackEnd(PortBackEnd chosen) {
  backEnd = chosen;
}

void TracePortsTo(const char* path) {
  snprintf(optionTraceName, sizeof(optionTraceName), "%s", path);
}

// The right to the ports comes first: without it nothing else is touched.
void ClaimPortBlock(uint16_t base, uint16_t count) {
  if (backEnd == PortBackEnd::kIo) GrantIoBlock(base, count);
  FollowOptionTrace();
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
