// The terminal's bytes are read here, never through curses, so that every
// key and every escape sequence is decoded by one table. Signals reach the
// wait through a pipe, so that they are handled outside the handler, on the
// same shutdown path as the break key.
#include "platform/host/keys_host.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include "driver/clib.h"
#include "platform/host/key_decoder.h"
#include "platform/host/screen_host.h"

constexpr uint8_t kBreakByte = 0x03;  // Ctrl-C
// How long the rest of an escape sequence may take to arrive; an Esc with
// nothing behind it for this long is the Esc key.
constexpr int kSequenceWaitMs = 60;
constexpr uint16_t kPendingCapacity = 64;

static int signalPipe[2] = {-1, -1};
static uint8_t pending[kPendingCapacity];
static uint16_t pendingLength = 0;
static bool skippingSequence = false;  // the rest of a cut sequence

static void ForwardSignal(int number) {
  int saved = errno;
  uint8_t byte = static_cast<uint8_t>(number);
  if (write(signalPipe[1], &byte, 1) < 0) {
    // The pipe is full: a signal is already on its way.
  }
  errno = saved;
}

void StartTerminalInput() {
  if (pipe(signalPipe) != 0) return;
  fcntl(signalPipe[0], F_SETFL, O_NONBLOCK);
  fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
  struct sigaction action = {};
  action.sa_handler = ForwardSignal;
  sigemptyset(&action.sa_mask);
  static const int kForwarded[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH};
  for (int number : kForwarded) sigaction(number, &action, nullptr);
}

static void HandleSignals() {
  uint8_t number;
  while (read(signalPipe[0], &number, 1) == 1) {
    if (number == SIGWINCH) {
      HandleTerminalResize();
    } else {
      ExitProgram(kSignalStatusBase + number);
    }
  }
}

static void DropPending(uint16_t count) {
  for (uint16_t i = count; i < pendingLength; ++i)
    pending[i - count] = pending[i];
  pendingLength -= count;
}

static void DropSequenceRest() {
  if (skippingSequence) {
    DropPending(SequenceRestLength(pending, pendingLength, &skippingSequence));
  }
}

// Waits up to waitMs for bytes and appends them; false when none came.
static bool ReadMoreBytes(int waitMs) {
  struct pollfd sources[2] = {{STDIN_FILENO, POLLIN, 0},
                              {signalPipe[0], POLLIN, 0}};
  int ready = poll(sources, signalPipe[0] >= 0 ? 2 : 1, waitMs);
  if (ready < 0 && errno != EINTR) ExitProgram(kEndOfInputStatus);
  if (ready <= 0) return false;
  if (sources[1].revents & POLLIN) HandleSignals();
  if (sources[0].revents == 0) return false;
  ssize_t count = read(STDIN_FILENO, pending + pendingLength,
                       kPendingCapacity - pendingLength);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  if (count <= 0) ExitProgram(kEndOfInputStatus);
  pendingLength += static_cast<uint16_t>(count);
  DropSequenceRest();
  return pendingLength > 0;
}

static HostKey TakeDecoded(const DecodedKey& key) {
  DropPending(key.consumed);
  skippingSequence = key.cut;
  DropSequenceRest();
  if (!key.extended && key.code == kBreakByte) ExitProgram(kBreakStatus);
  return HostKey{key.code, key.scan, key.extended};
}

// Decodes a whole key from the pending bytes, waiting briefly for the rest
// of an escape sequence; false when the bytes are not a key yet.
static bool DecodePending(DecodedKey* key) {
  *key = DecodeKey(pending, pendingLength, pendingLength < kPendingCapacity);
  while (key->consumed == 0 && pendingLength > 0) {
    bool more =
        pendingLength < kPendingCapacity && ReadMoreBytes(kSequenceWaitMs);
    *key = DecodeKey(pending, pendingLength, more);
  }
  return key->consumed != 0;
}

static HostKey queued;
static bool keyQueued = false;

bool HostKeyReady(int waitMs) {
  if (keyQueued) return true;
  DecodedKey key;
  if (pendingLength == 0 && !ReadMoreBytes(waitMs)) return false;
  if (!DecodePending(&key)) return false;
  queued = TakeDecoded(key);
  keyQueued = true;
  return true;
}

HostKey TakeHostKey() {
  while (!HostKeyReady(-1)) {
  }
  keyQueued = false;
  return queued;
}
