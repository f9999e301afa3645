// The host's key decoder over any terminal bytes, read as the terminal layer
// reads them. Its first byte says whether more bytes may follow. Every key
// takes at least one byte and no more than there are, and whatever begins
// with Esc, other than Esc alone, gives code 0: no byte of an escape
// sequence reaches the menu as a key.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include "platform/host/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  const bool moreMayCome = (data[0] & 1) != 0;
  const uint8_t* next = data + 1;
  uint16_t length = static_cast<uint16_t>(size - 1);
  bool skipping = false;
  while (length > 0) {
    if (skipping) {
      uint16_t rest = SequenceRestLength(next, length, &skipping);
      if (rest > length || (rest == 0 && skipping)) abort();
      next += rest;
      length -= rest;
      continue;
    }
    DecodedKey key = DecodeKey(next, length, moreMayCome);
    if (key.consumed > length) abort();
    if (key.consumed == 0) {
      if (!moreMayCome || next[0] != kEscapeByte) abort();
      break;
    }
    if (next[0] == kEscapeByte && key.code != 0 &&
        !(key.consumed == 1 && key.code == kEscapeByte && !key.extended)) {
      abort();
    }
    if (key.extended && key.code != 0) abort();
    skipping = key.cut;
    next += key.consumed;
    length -= key.consumed;
  }
  return 0;
}
