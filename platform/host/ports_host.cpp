// The port primitives on Linux. Every access goes to the simulated card,
// whose state file is mapped at the first access, and is appended to the
// port trace when the card's state names a trace file.
#include <limits.h>
#include <stdio.h>
#include <string.h>

#include "hw/ports.h"
#include "platform/clib.h"
#include "platform/host/clib_host.h"
#include "platform/host/fatal_signals.h"
#include "sim/card_model.h"
#include "sim/card_state_file.h"

namespace {

// Where the primitives lead. Real x86 ports will be a second back end, one
// more case of the one switch below.
enum class PortBackEnd { kSimulatedCard };
constexpr PortBackEnd kPortBackEnd = PortBackEnd::kSimulatedCard;

// A state file that cannot be used ends the program with this status.
constexpr int kCardUnusableStatus = 2;
constexpr size_t kMessageCapacity = PATH_MAX + 128;

enum PortOp : uint8_t { kInByte, kOutByte, kInWord, kOutWord };

// One line per access: port in 4 hex digits, value in 2 (byte) or 4 (word).
const char* const kTraceFormats[] = {"inb %04x %02x\n", "outb %04x %02x\n",
                                     "inw %04x %04x\n", "outw %04x %04x\n"};

CardState* card = nullptr;
FILE* trace = nullptr;
char traceName[kCardTracePathCapacity];    // the file trace is open on
char refusedName[kCardTracePathCapacity];  // a trace file that failed

// The terminal is given back before the message, so that it can be read.
[[noreturn]] void StopOnUnusableCard(const char* reason) {
  if (hostShutdownHook != nullptr) hostShutdownHook();
  hostShutdownHook = nullptr;
  fprintf(stderr, "27brt40t: %s\n", reason);
  ExitProgram(kCardUnusableStatus);
}

CardState* Card() {
  if (card != nullptr) return card;
  static char path[PATH_MAX];
  static char error[kMessageCapacity];
  if (!DefaultCardStatePath(path, sizeof(path))) {
    StopOnUnusableCard("cannot find the simulated card's state file");
  }
  card = OpenCardState(path, error, sizeof(error));
  if (card == nullptr) StopOnUnusableCard(error);
  ReportCutMapping(card, sizeof(CardState), path);
  return card;
}

// Follows the trace file named in the state, which another process may
// change at any time; a file that cannot be opened is reported once.
FILE* TraceFile(const CardState* state) {
  const char* wanted = state->traceFile;
  if (trace != nullptr && strncmp(wanted, traceName, sizeof(traceName)) == 0) {
    return trace;
  }
  if (trace != nullptr) fclose(trace);
  trace = nullptr;
  traceName[0] = '\0';
  if (wanted[0] == '\0' ||
      strncmp(wanted, refusedName, sizeof(refusedName)) == 0) {
    return nullptr;
  }
  // The name in the state may lack its terminator: it is copied bounded.
  snprintf(traceName, sizeof(traceName), "%.*s",
           static_cast<int>(sizeof(traceName) - 1), wanted);
  trace = fopen(traceName, "a");
  if (trace == nullptr) {
    memcpy(refusedName, traceName, sizeof(refusedName));
    fprintf(stderr, "27brt40t: cannot write the port trace to %s\n", traceName);
  }
  return trace;
}

void Trace(PortOp op, uint16_t port, uint16_t value) {
  FILE* file = TraceFile(Card());
  if (file == nullptr) return;
  fprintf(file, kTraceFormats[op], port, value);
  fflush(file);
}

uint16_t SimulatedAccess(PortOp op, uint16_t port, uint16_t value) {
  CardState* state = Card();
  switch (op) {
    case kInByte:
      return CardInByte(state, port);
    case kOutByte:
      CardOutByte(state, port, static_cast<uint8_t>(value));
      return value;
    case kInWord:
      return CardInWord(state, port);
    case kOutWord:
      CardOutWord(state, port, value);
      return value;
  }
  return value;
}

// The one switch point between the back ends.
uint16_t Access(PortOp op, uint16_t port, uint16_t value) {
  uint16_t result = value;
  switch (kPortBackEnd) {
    case PortBackEnd::kSimulatedCard:
      result = SimulatedAccess(op, port, value);
      break;
  }
  Trace(op, port, result);
  return result;
}

}  // namespace

uint16_t PortInByte(uint16_t port) {
  return Access(kInByte, port, 0) & 0xFF;
}

void PortOutByte(uint16_t port, uint16_t value) {
  Access(kOutByte, port, value & 0xFF);
}

uint16_t PortInWord(uint16_t port) {
  return Access(kInWord, port, 0);
}

void PortOutWord(uint16_t port, uint16_t value) {
  Access(kOutWord, port, value);
}
