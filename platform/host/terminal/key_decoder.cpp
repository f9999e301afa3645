// The tables of what terminals send, and the decoding by them.
#include "platform/host/terminal/key_decoder.h"

namespace {

struct KeySequence {
  const char* bytes;  // the whole sequence, from the Esc on
  uint8_t scan;       // the PC scan code
};

// What common terminals send (xterm, tmux, screen, the Linux console), in
// normal and in application cursor mode.
constexpr KeySequence kKeySequences[] = {
    {"\x1b[A", 0x48},
    {"\x1bOA", 0x48},
    {"\x1b[B", 0x50},
    {"\x1bOB", 0x50},
    {"\x1b[C", 0x4D},
    {"\x1bOC", 0x4D},
    {"\x1b[D", 0x4B},
    {"\x1bOD", 0x4B},
    {"\x1b[H", 0x47},
    {"\x1bOH", 0x47},
    {"\x1b[1~", 0x47},
    {"\x1b[7~", 0x47},
    {"\x1b[F", 0x4F},
    {"\x1bOF", 0x4F},
    {"\x1b[4~", 0x4F},
    {"\x1b[8~", 0x4F},
    {"\x1b[5~", 0x49},
    {"\x1b[6~", 0x51},
    {"\x1b[2~", 0x52},
    {"\x1b[3~", 0x53},
    {"\x1bOP", 0x3B},
    {"\x1bOQ", 0x3C},
    {"\x1bOR", 0x3D},
    {"\x1bOS", 0x3E},
    {"\x1b[11~", 0x3B},
    {"\x1b[12~", 0x3C},
    {"\x1b[13~", 0x3D},
    {"\x1b[14~", 0x3E},
    {"\x1b[15~", 0x3F},
    {"\x1b[17~", 0x40},
    {"\x1b[18~", 0x41},
    {"\x1b[19~", 0x42},
    {"\x1b[20~", 0x43},
    {"\x1b[21~", 0x44},
    {"\x1b[23~", 0x85},
    {"\x1b[24~", 0x86},
    {"\x1b[[A", 0x3B},
    {"\x1b[[B", 0x3C},
    {"\x1b[[C", 0x3D},
    {"\x1b[[D", 0x3E},
    {"\x1b[[E", 0x3F},
    // Ctrl with a cursor key as rxvt sends it.
    {"\x1bOa", 0x8D},
    {"\x1bOb", 0x91},
    {"\x1bOd", 0x73},
    {"\x1bOc", 0x74},
    {"\x1b[7^", 0x77},
    {"\x1b[8^", 0x75},
    {"\x1b[5^", 0x84},
    {"\x1b[6^", 0x76},
    {"\x1b[2^", 0x92},
    {"\x1b[3^", 0x93},
};

// A function key with a modifier comes as its plain sequence with the
// modifier as a parameter (Shift 2, Alt 3, Ctrl 5): "\x1b[15;2~" is
// Shift-F5, "\x1b[1;5P" Ctrl-F1. The PC gives each modifier its own run of
// scan codes; a cursor key with Ctrl has a code of its own; other
// combinations are no key.
struct ModifiedKeys {
  uint8_t modifier;    // the terminal's parameter
  uint8_t firstOfTen;  // the scan code of F1 to F10 with it
  uint8_t firstOfTwo;  // the scan code of F11 and F12 with it
};
constexpr ModifiedKeys kModifiedKeys[] = {
    {2, 0x54, 0x87}, {5, 0x5E, 0x89}, {3, 0x68, 0x8B}};
constexpr uint8_t kCtrlModifier = 5;
struct CtrlCursorKey {
  uint8_t plain;  // the cursor key's own scan code
  uint8_t withCtrl;
};
// Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del.
constexpr CtrlCursorKey kCtrlCursorKeys[] = {
    {0x48, 0x8D}, {0x50, 0x91}, {0x4B, 0x73}, {0x4D, 0x74}, {0x47, 0x77},
    {0x4F, 0x75}, {0x49, 0x84}, {0x51, 0x76}, {0x52, 0x92}, {0x53, 0x93}};
constexpr uint8_t kF1Scan = 0x3B;
constexpr uint8_t kF10Scan = 0x44;
constexpr uint8_t kF11Scan = 0x85;
constexpr uint8_t kF12Scan = 0x86;

// Alt with a key comes as Esc and the key's byte. Alt-letters give the
// letter key's scan code, in either case; Alt-1 to Alt-0, Alt-- and Alt-=
// give 0x78 to 0x83; a punctuation key gives its scan code with or without
// Shift, and the keypad's * and + theirs. (The keypad's - and / send what
// the main keys send, and count as those.)
struct AltRow {
  const char* keys;
  uint8_t firstScan;
};
constexpr AltRow kAltRows[] = {{"qwertyuiop", 0x10}, {"asdfghjkl", 0x1E},
                               {"zxcvbnm", 0x2C},    {"1234567890-=", 0x78},
                               {"[]", 0x1A},         {"{}", 0x1A},
                               {";'`", 0x27},        {":\"~", 0x27},
                               {"\\", 0x2B},         {"|", 0x2B},
                               {",./", 0x33},        {"<>?", 0x33},
                               {"*", 0x37},          {"+", 0x4E}};

// Single bytes that the PC keyboard gives otherwise: the terminal's
// backspace (DEL) is the PC's 8, and Ctrl-@ is 0 and 3.
struct ByteKey {
  uint8_t byte;
  uint8_t code;
  uint8_t scan;
  bool extended;
};
constexpr ByteKey kByteKeys[] = {{0x7F, 0x08, 0, false}, {0x00, 0, 0x03, true}};

// The length of the escape sequence at bytes (bytes[0] is Esc), or 0 when
// more bytes are needed to tell.
uint16_t EscapeSequenceLength(const uint8_t* bytes, uint16_t length) {
  if (length < 2) return 0;
  if (bytes[1] == kEscapeByte) return 1;  // Esc, then another key
  if (bytes[1] == 'O') return length >= 3 ? 3 : 0;
  if (bytes[1] != '[') return 2;  // Esc and one byte: an Alt key
  if (length >= 3 && bytes[2] == '[') return length >= 4 ? 4 : 0;
  for (uint16_t i = 2; i < length; ++i) {
    if (bytes[i] >= 0x40 && bytes[i] <= 0x7E) return i + 1;
    if (bytes[i] < 0x20) return i;  // a control byte ends it, not taken
    if (i + 1 >= kLongestSequence) return i + 1;
  }
  return 0;
}

bool SequenceIs(const uint8_t* bytes, uint16_t length, const char* known) {
  uint16_t i = 0;
  for (; i < length && known[i] != '\0'; ++i) {
    if (bytes[i] != static_cast<uint8_t>(known[i])) return false;
  }
  return i == length && known[i] == '\0';
}

// The scan code of a known sequence, or 0.
uint8_t KnownSequenceScan(const uint8_t* bytes, uint16_t length) {
  for (const KeySequence& known : kKeySequences) {
    if (SequenceIs(bytes, length, known.bytes)) return known.scan;
  }
  return 0;
}

// Alt with the byte after the Esc, or 0.
uint8_t AltKeyScan(uint8_t byte) {
  if (byte >= 'A' && byte <= 'Z') byte = static_cast<uint8_t>(byte + 0x20);
  for (const AltRow& row : kAltRows) {
    for (uint8_t i = 0; row.keys[i] != '\0'; ++i) {
      if (static_cast<uint8_t>(row.keys[i]) == byte) return row.firstScan + i;
    }
  }
  return 0;
}

// A function or cursor key with a modifier, "\x1b[N;M~" or "\x1b[1;MX",
// or 0.
uint8_t ModifiedKeyScan(const uint8_t* bytes, uint16_t length) {
  uint16_t semicolon = 2;
  while (semicolon < length && bytes[semicolon] != ';') ++semicolon;
  if (semicolon + 3 != length || bytes[0] != kEscapeByte) return 0;
  // The plain sequence: the parameter dropped, and "\x1b[1" as "\x1bO"
  // before a letter.
  uint8_t plain[kLongestSequence];
  uint16_t plainLength = 0;
  const uint8_t final = bytes[length - 1];
  if (final == '~') {
    for (uint16_t i = 0; i < semicolon; ++i) plain[plainLength++] = bytes[i];
  } else if (semicolon == 3 && bytes[2] == '1') {
    plain[plainLength++] = kEscapeByte;
    plain[plainLength++] = 'O';
  } else {
    return 0;
  }
  plain[plainLength++] = final;
  const uint8_t scan = KnownSequenceScan(plain, plainLength);
  if (bytes[semicolon + 1] == '0' + kCtrlModifier) {
    for (const CtrlCursorKey& key : kCtrlCursorKeys) {
      if (key.plain == scan) return key.withCtrl;
    }
  }
  for (const ModifiedKeys& modified : kModifiedKeys) {
    if (bytes[semicolon + 1] != '0' + modified.modifier) continue;
    if (scan >= kF1Scan && scan <= kF10Scan)
      return modified.firstOfTen + (scan - kF1Scan);
    if (scan == kF11Scan || scan == kF12Scan)
      return modified.firstOfTwo + (scan - kF11Scan);
  }
  return 0;
}

DecodedKey DecodeEscape(const uint8_t* bytes, uint16_t length,
                        bool moreMayCome) {
  uint16_t sequence = EscapeSequenceLength(bytes, length);
  if (sequence == 0 && moreMayCome) return DecodedKey{0, 0, 0, false, false};
  if (sequence == 0) sequence = length;  // cut short: swallow what came
  if (sequence == 1) return DecodedKey{1, kEscapeByte, 0, false, false};
  // Esc and one byte, or "\x1bO" or "\x1b[" with nothing behind it: Alt
  // and that key. A "\x1b[" that a control byte cuts short is no key.
  bool alt = sequence == 2 && (bytes[1] != '[' || length == 2);
  uint8_t scan = alt ? AltKeyScan(bytes[1]) : 0;
  if (scan == 0) scan = KnownSequenceScan(bytes, sequence);
  if (scan == 0) scan = ModifiedKeyScan(bytes, sequence);
  if (scan != 0) return DecodedKey{sequence, 0, scan, true, false};
  bool cut = sequence >= kLongestSequence &&
             (bytes[sequence - 1] < 0x40 || bytes[sequence - 1] > 0x7E);
  return DecodedKey{sequence, 0, 0, false, cut};
}

}  // namespace

uint16_t SequenceRestLength(const uint8_t* bytes, uint16_t length,
                            bool* skipping) {
  for (uint16_t i = 0; i < length; ++i) {
    if (bytes[i] >= 0x20 && bytes[i] < 0x40) continue;
    *skipping = false;
    return bytes[i] <= 0x7E && bytes[i] >= 0x40 ? i + 1 : i;
  }
  return length;
}

DecodedKey DecodeKey(const uint8_t* bytes, uint16_t length, bool moreMayCome) {
  if (length == 0) return DecodedKey{0, 0, 0, false, false};
  if (bytes[0] == kEscapeByte) return DecodeEscape(bytes, length, moreMayCome);
  for (const ByteKey& key : kByteKeys) {
    if (key.byte == bytes[0]) {
      return DecodedKey{1, key.code, key.scan, key.extended, false};
    }
  }
  return DecodedKey{1, bytes[0], 0, false, false};
}
