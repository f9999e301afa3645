// Our own decoding, not curses' keypad(): that passes an unknown sequence on
// byte by byte, so its letters would reach the menu as keys.
//
// Terminal bytes to PC key codes. A key with a character gives that code;
// a cursor or function key, a function key with Shift, Ctrl or Alt, a
// cursor key with Ctrl, and Alt with a letter, a digit, a punctuation key or
// a keypad operator give 0 and its PC code, as the DOS console does. An escape
// sequence that is no known key is swallowed whole and gives a lone 0, so that
// its letters never act as keys; Esc alone gives 27.
#ifndef PLATFORM_HOST_TERMINAL_KEY_DECODER_H_
#define PLATFORM_HOST_TERMINAL_KEY_DECODER_H_

#include <stdint.h>

constexpr uint8_t kEscapeByte = 0x1B;
constexpr uint16_t kLongestSequence = 16;  // longer ones are swallowed

struct DecodedKey {
  uint16_t consumed;  // bytes taken; 0: the key is not complete yet
  uint8_t code;       // the first code
  uint8_t scan;       // the second code, when extended
  bool extended;      // two codes: 0, then scan
  bool cut;           // an over-long sequence: its rest is still to come
};

// After a cut sequence: the number of its remaining parameter bytes and its
// final byte at the start of bytes, to be dropped. skipping stays set while
// the final byte has not come yet.
uint16_t SequenceRestLength(const uint8_t* bytes, uint16_t length,
                            bool* skipping);

// Decodes the first key of bytes. moreMayCome: further bytes may still
// arrive, so an incomplete sequence waits instead of being cut.
DecodedKey DecodeKey(const uint8_t* bytes, uint16_t length, bool moreMayCome);

#endif  // PLATFORM_HOST_TERMINAL_KEY_DECODER_H_
