// The unit tests' port back end: every access is recorded in order, and
// reads are answered by scripted values, else by an attached simulated
// card, else as an empty bus (0xFF, 0xFFFF).
#ifndef TESTS_SUPPORT_RECORDING_PORTS_H_
#define TESTS_SUPPORT_RECORDING_PORTS_H_

#include <stdint.h>

#include <ostream>
#include <vector>

struct CardState;

enum PortOp : uint8_t { kInByte, kOutByte, kInWord, kOutWord };

// One access: for a read, the value that was answered.
struct PortAccess {
  PortOp op;
  uint16_t port;
  uint16_t value;
};

bool operator==(const PortAccess& a, const PortAccess& b);
void PrintTo(const PortAccess& access, std::ostream* out);  // "outb 224 04"

// The trace keeps this many accesses; later ones are only counted.
constexpr uint32_t kPortTraceCapacity = 1u << 18;

// Forgets the trace, the claims, every script and the attached card.
void ResetRecordingPorts();

// The next `times` reads of port give value (a byte read takes its low 8
// bits). Runs queue up per port and are used in order.
void QueuePortRead(uint16_t port, uint16_t value, uint16_t times = 1);
// Reads of port that find no queued run give value.
void SetPortReadValue(uint16_t port, uint16_t value);
// A codec's index port: reads of port that find no queued run give the
// last byte written there, bits 6-0, with setBits set (0x80: ready).
void EchoIndexPort(uint16_t port, uint16_t setBits);
// Reads without a script go to the card, and every write does; null
// detaches it.
void AttachCardToPorts(CardState* card);

// The blocks claimed with ClaimPortBlock, in order, each with the number
// of accesses made before it; EndPortClaims is recorded as a block 0+0.
struct PortBlockClaim {
  uint16_t base;
  uint16_t count;
  uint32_t accessesBefore;
};
bool operator==(const PortBlockClaim& a, const PortBlockClaim& b);
void PrintTo(const PortBlockClaim& claim, std::ostream* out);  // "220+16@0"
std::vector<PortBlockClaim> ClaimedPortBlocks();

// How deep LockCard calls are nested now, and how many accesses were made
// while the card was not locked.
int CardLockDepth();
uint32_t AccessesWithoutLock();
// While busy, another process holds the card: WaitForCard and
// TakeCardIfFree give 1. LockCard still holds it, as after a wait.
void HoldCardElsewhere(bool busy);
// hook(true) runs as the outermost LockCard (or WaitForCard, or
// TakeCardIfFree) takes the card, hook(false) as the matching UnlockCard
// gives it back; null: none. Reset forgets it.
void CallOnCardLockTurns(void (*hook)(bool locked));

// ResetRecordingPorts, then a card fresh from its power-on reset attached;
// gives the card (one for all tests) to be set up further.
CardState* AttachPowerOnCard();

// Every access so far, including those beyond the trace's capacity.
uint32_t PortAccessCount();
// The recorded accesses, from the given one on.
std::vector<PortAccess> RecordedAccesses(uint32_t from = 0);
// How many recorded accesses were op on port.
uint32_t CountAccesses(PortOp op, uint16_t port);

#endif  // TESTS_SUPPORT_RECORDING_PORTS_H_
