// The key primitives on a Linux terminal. The terminal's bytes are read
// here, never through curses, so that every key and every escape sequence
// is decoded by one table; the break key, the end of input and the ending
// signals turn into the program's one way out, and Ctrl-Z and SIGTSTP into
// a stop until the shell continues the program. Signals reach the wait
// through the terminal session's pipe, so that they are handled outside
// the handler, on the same shutdown path as the break key.
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include "base/clib.h"
#include "driver/exit_status.h"
#include "platform/host/screen_host.h"
#include "platform/host/terminal/key_decoder.h"
#include "platform/host/terminal/terminal_session.h"
#include "ui/keys.h"

namespace {

struct HostKey {
  uint8_t code;
  uint8_t scan;   // the second code of an extended key
  bool extended;  // two codes: 0, then scan
};

constexpr uint8_t kBreakByte = 0x03;    // Ctrl-C
constexpr uint8_t kSuspendByte = 0x1A;  // Ctrl-Z
// How long the rest of an escape sequence may take to arrive; an Esc with
// nothing behind it for this long is the Esc key.
constexpr int kSequenceWaitMs = 60;
constexpr uint16_t kPendingCapacity = 64;
// How long KeyWaiting waits for a key: short enough that the hardware volume
// figure follows the control at once, long enough to use no processor.
constexpr int kKeyWaitMs = 30;

uint8_t pending[kPendingCapacity];
uint16_t pendingLength = 0;
bool skippingSequence = false;  // the rest of a cut sequence

// A reply typed so far stays in its buffer and on the grid meanwhile.
void SuspendProgram() {
  SuspendTerminalSession();
  RedrawWholeScreen();
}

void HandleSignals() {
  for (int number = TakeForwardedSignal(); number != 0;
       number = TakeForwardedSignal()) {
    if (number == SIGWINCH) {
      HandleTerminalResize();
    } else if (number == SIGTSTP) {
      SuspendProgram();
    } else {
      ExitProgram(kSignalStatusBase + number);
    }
  }
}

void DropPending(uint16_t count) {
  for (uint16_t i = count; i < pendingLength; ++i)
    pending[i - count] = pending[i];
  pendingLength -= count;
}

void DropSequenceRest() {
  if (skippingSequence) {
    DropPending(SequenceRestLength(pending, pendingLength, &skippingSequence));
  }
}

// Waits up to waitMs for bytes and appends them; false when none came.
bool ReadMoreBytes(int waitMs) {
  int signals = ForwardedSignalSource();
  struct pollfd sources[2] = {{STDIN_FILENO, POLLIN, 0}, {signals, POLLIN, 0}};
  int ready = poll(sources, signals >= 0 ? 2 : 1, waitMs);
  if (ready < 0 && errno != EINTR) ExitProgram(kInputEndedStatus);
  if (ready <= 0) return false;
  if (sources[1].revents & POLLIN) HandleSignals();
  if (sources[0].revents == 0) return false;
  ssize_t count = read(STDIN_FILENO, pending + pendingLength,
                       kPendingCapacity - pendingLength);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  if (count <= 0) ExitProgram(kInputEndedStatus);
  pendingLength += static_cast<uint16_t>(count);
  DropSequenceRest();
  return pendingLength > 0;
}

// Takes the decoded key off the pending bytes; false when it is no key for
// the program: the break key ends it, Ctrl-Z stops it, and while the screen
// does not fit the terminal every other key is dropped.
bool TakeDecoded(const DecodedKey& key, HostKey* taken) {
  DropPending(key.consumed);
  skippingSequence = key.cut;
  DropSequenceRest();
  if (!key.extended && key.code == kBreakByte) ExitProgram(kBreakStatus);
  if (!key.extended && key.code == kSuspendByte) {
    SuspendProgram();
    return false;
  }
  if (!ScreenFits()) return false;
  *taken = HostKey{key.code, key.scan, key.extended};
  return true;
}

// Decodes a whole key from the pending bytes, waiting briefly for the rest
// of an escape sequence; false when the bytes are not a key yet.
bool DecodePending(DecodedKey* key) {
  *key = DecodeKey(pending, pendingLength, pendingLength < kPendingCapacity);
  while (key->consumed == 0 && pendingLength > 0) {
    bool more =
        pendingLength < kPendingCapacity && ReadMoreBytes(kSequenceWaitMs);
    *key = DecodeKey(pending, pendingLength, more);
  }
  return key->consumed != 0;
}

HostKey queued;
bool keyQueued = false;

// True when a whole key is ready, waiting at most waitMs for one.
bool HostKeyReady(int waitMs) {
  if (keyQueued) return true;
  DecodedKey key;
  if (pendingLength == 0 && !ReadMoreBytes(waitMs)) return false;
  if (!DecodePending(&key) || !TakeDecoded(key, &queued)) return false;
  keyQueued = true;
  return true;
}

// Waits for the next key.
HostKey TakeHostKey() {
  while (!HostKeyReady(-1)) {
  }
  keyQueued = false;
  return queued;
}

bool scanPending = false;
uint8_t pendingScan = 0;

constexpr uint8_t kEnter = '\r';
constexpr uint8_t kLineFeed = '\n';
constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kEscape = 0x1B;
constexpr uint8_t kEndOfFile = 0x04;  // Ctrl-D, the terminal's end of input
constexpr uint16_t kLineCapacity = 256;

// Stored bytes without a glyph of their own (controls, and the bytes from
// 0x80 up) are echoed as this one, a cell each.
constexpr char kUnshownByte = '?';

void EraseEcho(int start, uint16_t from, uint16_t length) {
  for (uint16_t i = from; i < length; ++i) EchoAt(start + i, ' ');
  MoveCursorToColumn(start + from);
}

}  // namespace

uint8_t ReadKey() {
  StartScreen();
  if (scanPending) {
    scanPending = false;
    return pendingScan;
  }
  FlushScreen();
  HostKey key = TakeHostKey();
  if (key.extended) {
    scanPending = true;
    pendingScan = key.scan;
  }
  return key.code;
}

// The menu runs only on a terminal.
uint16_t KeysFromConsole() {
  return 1;
}

uint16_t KeyWaiting() {
  StartScreen();
  if (scanPending) return 1;
  FlushScreen();
  return HostKeyReady(kKeyWaitMs) ? 1 : 0;
}

// The line is echoed from the cursor. As with the DOS console's line input,
// every byte typed is stored except the line end and the editing keys:
// Backspace takes back one byte, Esc the whole line, and keys without a
// character are ignored. At most capacity - 1 bytes are kept; the rest of an
// over-long line is read and dropped, so that none of it reaches the menu as
// keys.
void ReadLine(char* buffer, uint16_t capacity) {
  StartScreen();
  if (capacity == 0) return;
  if (capacity > kLineCapacity) capacity = kLineCapacity;
  char line[kLineCapacity];
  int start = CursorColumn();
  uint16_t length = 0;
  for (;;) {
    FlushScreen();
    HostKey key = TakeHostKey();
    if (key.extended) continue;
    if (key.code == kEnter || key.code == kLineFeed) break;
    if (key.code == kEndOfFile && length == 0) return;
    if (key.code == kBackspace) {
      if (length > 0) {
        --length;
        EraseEcho(start, length, length + 1);
      }
    } else if (key.code == kEscape) {
      EraseEcho(start, 0, length);
      length = 0;
    } else if (length < capacity - 1) {
      line[length] = static_cast<char>(key.code);
      bool shown = key.code >= 0x20 && key.code < 0x7F;
      EchoAt(start + length, shown ? line[length] : kUnshownByte);
      ++length;
      MoveCursorToColumn(start + length);
    }
  }
  line[length] = '\0';
  for (uint16_t i = 0; i <= length; ++i) buffer[i] = line[i];
}
