// The unit tests' port back end (see recording_ports.h). It stands in for
// the target's port primitives, so the real core code runs against it.
#include "tests/support/recording_ports.h"

#include "base/clib.h"
#include "hw/card_lock.h"
#include "hw/ports.h"
#include "sim/card_model.h"

namespace {

// Answers the port and card-lock calls of the code under test from memory and keeps a log of them.
// A read goes through ScriptedRead first, then to the attached card, and otherwise keeps the
// empty-bus value; a write reaches the card even where its port has a script. Record notes each
// access together with whether the lock was held, so lockDepth ties the lock calls to the access
// count. All state is shared by the whole test program, so a test starts with ResetRecordingPorts
// or AttachPowerOnCard, and scripts or attaches only after that.
constexpr int kScriptedPorts = 16;
constexpr int kRunsPerPort = 16;

struct ReadRun {
  uint16_t value;
  uint16_t left;
};

struct PortScript {
  bool used;
  uint16_t port;
  bool hasFixed;
  uint16_t fixed;
  bool echoes;  // reads give the last byte written, bits 6-0, with fixed
  uint16_t written;
  ReadRun runs[kRunsPerPort];
  int first;  // the run in use
  int count;  // runs queued
};

PortAccess trace[kPortTraceCapacity];
uint32_t accessCount = 0;
PortScript scripts[kScriptedPorts];
CardState* card = nullptr;
std::vector<PortBlockClaim> claims;
int lockDepth = 0;
uint32_t unlockedAccesses = 0;
bool cardBusy = false;
void (*lockTurnHook)(bool locked) = nullptr;

// Looks for an existing script before taking a free entry, so a port never owns two. Gives null
// when the port has none and create is false, or when all 16 entries are in use.
PortScript* ScriptFor(uint16_t port, bool create) {
  for (PortScript& script : scripts) {
    if (script.used && script.port == port) return &script;
  }
  if (!create) return nullptr;
  for (PortScript& script : scripts) {
    if (!script.used) {
      // The reset only clears the used flag, so the entry's old runs and echo state must be
      // blanked here.
      script = PortScript{};
      script.used = true;
      script.port = port;
      return &script;
    }
  }
  return nullptr;
}

// The scripted answer for a read of port, if there is one.
bool ScriptedRead(uint16_t port, uint16_t* value) {
  PortScript* script = ScriptFor(port, false);
  if (script == nullptr) return false;
  // Runs queued as 5 twice, then 7 once, answer 5, 5, 7. The fourth read steps past the spent run
  // and falls through to the fixed value. A run queued with times 0 is skipped the same way.
  while (script->first < script->count) {
    ReadRun& run = script->runs[script->first];
    if (run.left > 0) {
      --run.left;
      *value = run.value;
      return true;
    }
    ++script->first;
  }
  // On false, value is left untouched, and the callers rely on that for their empty-bus default.
  if (!script->hasFixed) return false;
  *value =
      script->echoes ? (script->written & 0x7F) | script->fixed : script->fixed;
  return true;
}

void Record(PortOp op, uint16_t port, uint16_t value) {
  if (lockDepth == 0) ++unlockedAccesses;
  // The count goes on past the capacity, so accessCount can exceed the number of entries held in
  // trace.
  if (accessCount < kPortTraceCapacity) trace[accessCount] = {op, port, value};
  ++accessCount;
}

}  // namespace

bool operator==(const PortAccess& a, const PortAccess& b) {
  return a.op == b.op && a.port == b.port && a.value == b.value;
}

void PrintTo(const PortAccess& access, std::ostream* out) {
  // Indexed by PortOp, so the order must match that enum.
  static const char* const kNames[] = {"inb", "outb", "inw", "outw"};
  *out << kNames[access.op] << ' ' << std::hex << access.port << ' '
       << access.value << std::dec;
}

bool operator==(const PortBlockClaim& a, const PortBlockClaim& b) {
  return a.base == b.base && a.count == b.count &&
         a.accessesBefore == b.accessesBefore;
}

void PrintTo(const PortBlockClaim& claim, std::ostream* out) {
  *out << std::hex << claim.base << std::dec << '+' << claim.count << '@'
       << claim.accessesBefore;
}

std::vector<PortBlockClaim> ClaimedPortBlocks() {
  return claims;
}

void ResetRecordingPorts() {
  // The old trace entries may stay, because accessCount bounds what is read back.
  accessCount = 0;
  claims.clear();
  lockDepth = 0;
  unlockedAccesses = 0;
  cardBusy = false;
  lockTurnHook = nullptr;
  for (PortScript& script : scripts) script.used = false;
  card = nullptr;
}

void QueuePortRead(uint16_t port, uint16_t value, uint16_t times) {
  PortScript* script = ScriptFor(port, true);
  // Used-up runs keep their places until the next reset, so a port takes 16 runs in all between
  // resets; further ones are dropped.
  if (script == nullptr || script->count == kRunsPerPort) return;
  script->runs[script->count++] = {value, times};
}

void SetPortReadValue(uint16_t port, uint16_t value) {
  PortScript* script = ScriptFor(port, true);
  if (script == nullptr) return;
  script->hasFixed = true;
  script->fixed = value;
}

void EchoIndexPort(uint16_t port, uint16_t setBits) {
  // Creates the script if needed. With setBits 0x80, a written 0x45 reads back as 0xC5; before any
  // write the port reads 0x80.
  SetPortReadValue(port, setBits);
  PortScript* script = ScriptFor(port, false);
  if (script != nullptr) script->echoes = true;
}

void AttachCardToPorts(CardState* attached) {
  card = attached;
}

CardState* AttachPowerOnCard() {
  static CardState shared;
  // The reset must come before the attach, since it also detaches the card.
  ResetRecordingPorts();
  CardReset(&shared);
  AttachCardToPorts(&shared);
  return &shared;
}

uint32_t PortAccessCount() {
  return accessCount;
}

std::vector<PortAccess> RecordedAccesses(uint32_t from) {
  // Clamped to what trace really holds; a start at or beyond the end gives an empty list.
  uint32_t end =
      accessCount < kPortTraceCapacity ? accessCount : kPortTraceCapacity;
  std::vector<PortAccess> accesses;
  for (uint32_t i = from; i < end; ++i) accesses.push_back(trace[i]);
  return accesses;
}

uint32_t CountAccesses(PortOp op, uint16_t port) {
  uint32_t count = 0;
  for (const PortAccess& access : RecordedAccesses()) {
    if (access.op == op && access.port == port) ++count;
  }
  return count;
}

uint16_t PortInByte(uint16_t port) {
  uint16_t value = 0xFF;
  // A scripted answer keeps the read from the card altogether, so the card model does not see it.
  if (!ScriptedRead(port, &value) && card != nullptr) {
    value = CardInByte(card, port);
  }
  value &= 0xFF;
  Record(kInByte, port, value);
  return value;
}

void PortOutByte(uint16_t port, uint16_t value) {
  Record(kOutByte, port, value & 0xFF);
  PortScript* script = ScriptFor(port, false);
  // Only byte writes feed the echo; PortOutWord leaves it as it was.
  if (script != nullptr && script->echoes) script->written = value & 0xFF;
  if (card != nullptr) CardOutByte(card, port, value & 0xFF);
}

uint16_t PortInWord(uint16_t port) {
  uint16_t value = 0xFFFF;
  if (!ScriptedRead(port, &value) && card != nullptr) {
    value = CardInWord(card, port);
  }
  Record(kInWord, port, value);
  return value;
}

void PortOutWord(uint16_t port, uint16_t value) {
  Record(kOutWord, port, value);
  if (card != nullptr) CardOutWord(card, port, value);
}

void ClaimPortBlock(uint16_t base, uint16_t count) {
  // A claim is no access itself: it stores the running count, which places it between the recorded
  // accesses.
  claims.push_back({base, count, accessCount});
}

void EndPortClaims() {
  claims.push_back({0, 0, accessCount});
}

void LockCard() {
  // The depth is already 1 when the hook runs, so port accesses made from hook(true) count as
  // locked.
  if (lockDepth++ == 0 && lockTurnHook != nullptr) lockTurnHook(true);
}

// The lock's file always stands here.
uint16_t LockCardWhereItsFileStands() {
  LockCard();
  return 0;
}

// Another process's hold is seen only by the calls that may fail on it.
uint16_t WaitForCard() {
  // A caller that already holds the card nests even while cardBusy is set; only an outermost take
  // is refused, and then the depth stays unchanged.
  if (cardBusy && lockDepth == 0) return 1;
  LockCard();
  return 0;
}

void ReportBusyCard() {
  PrintText("\r\nthe card is busy\n\r");
}

uint16_t TakeCardIfFree() {
  if (cardBusy && lockDepth == 0) return 1;
  LockCard();
  return 0;
}

void UnlockCard() {
  // Nested holds just count down: after two locks, the first unlock leaves depth 1 and the hook
  // silent. The second runs hook(false) at depth 0, where accesses count as unlocked.
  if (--lockDepth == 0 && lockTurnHook != nullptr) lockTurnHook(false);
}

void CallOnCardLockTurns(void (*hook)(bool locked)) {
  lockTurnHook = hook;
}

void HoldCardElsewhere(bool busy) {
  cardBusy = busy;
}

int CardLockDepth() {
  return lockDepth;
}

uint32_t AccessesWithoutLock() {
  return unlockedAccesses;
}
