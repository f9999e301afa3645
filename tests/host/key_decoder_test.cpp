/*
 * Runs byte strings, as a terminal would send them, through DecodeKey until they are used up or a
 * key is incomplete, and compares the codes and the number of bytes left waiting with each row.
 * DecodeAll joins the keys of a row into one string and passes over the remainder of a cut
 * sequence with SequenceRestLength before it decodes again.
 */
#include "platform/host/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"

namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  bool moreMayCome;
  std::string codes;  // the codes of every key decoded, in order
  uint16_t leftOver;  // bytes that wait for more
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
  *out << c.name;
}

// Decodes keys until the bytes run out or a key is not complete.
std::string DecodeAll(const std::string& bytes, bool moreMayCome,
                      uint16_t* leftOver) {
  std::string codes;
  const uint8_t* next = reinterpret_cast<const uint8_t*>(bytes.data());
  uint16_t length = static_cast<uint16_t>(bytes.size());
  bool skipping = false;
  while (length > 0) {
    // After a cut key the bytes go to SequenceRestLength until it clears skipping. They add
    // nothing to codes, so a sequence taken in pieces still counts as one key.
    if (skipping) {
      uint16_t rest = SequenceRestLength(next, length, &skipping);
      next += rest;
      length -= rest;
      continue;
    }
    DecodedKey key = DecodeKey(next, length, moreMayCome);
    // Nothing consumed means that the decoder waits for more input, and without this break the
    // loop would not end. "\x1b[1" with moreMayCome set leaves all 3 bytes for leftOver.
    if (key.consumed == 0) break;
    skipping = key.cut;
    codes += static_cast<char>(key.code);
    // Up gives two bytes, 00 48, but a swallowed sequence is not extended and gives a single 00:
    // "\x1b[1;5Ax" becomes 00 and then x.
    if (key.extended) codes += static_cast<char>(key.scan);
    next += key.consumed;
    length -= key.consumed;
  }
  *leftOver = length;
  return codes;
}

// A plain "\0" literal would convert to an empty string, since the conversion stops at the NUL;
// the count constructor gives one real zero byte.
const std::string Z(1, '\0');

const DecodeCase kDecodeCases[] = {
    {"Letter", "x", true, "x", 0},
    {"Enter", "\r", true, "\r", 0},
    {"Backspace", "\x7f", true, "\x08", 0},
    {"CtrlAt", Z, true, Z + "\x03", 0},
    {"Up", "\x1b[A", true, Z + "\x48", 0},
    {"DownApplication", "\x1bOB", true, Z + "\x50", 0},
    {"Left", "\x1b[D", true, Z + "\x4b", 0},
    {"Right", "\x1b[C", true, Z + "\x4d", 0},
    {"Home", "\x1b[1~", true, Z + "\x47", 0},
    {"HomeXterm", "\x1b[H", true, Z + "\x47", 0},
    {"End", "\x1b[4~", true, Z + "\x4f", 0},
    {"PgUp", "\x1b[5~", true, Z + "\x49", 0},
    {"PgDn", "\x1b[6~", true, Z + "\x51", 0},
    {"Insert", "\x1b[2~", true, Z + "\x52", 0},
    {"Delete", "\x1b[3~", true, Z + "\x53", 0},
    {"F1", "\x1bOP", true, Z + "\x3b", 0},
    {"F1Console", "\x1b[[A", true, Z + "\x3b", 0},
    {"F5", "\x1b[15~", true, Z + "\x3f", 0},
    {"F7", "\x1b[18~", true, Z + "\x41", 0},
    {"F10", "\x1b[21~", true, Z + "\x44", 0},
    {"F11", "\x1b[23~", true, Z + "\x85", 0},
    {"F12", "\x1b[24~", true, Z + "\x86", 0},
    {"UnknownCsiSwallowed", "\x1b[1;5Ax", true, Z + "x", 0},
    {"UnknownSs3Swallowed", "\x1bOzS", true, Z + "S", 0},
    {"AltLetterSwallowed", "\x1bx1", true, Z + "1", 0},
    {"EscAloneWaits", "\x1b", true, "", 1},
    {"EscAlone", "\x1b", false, "\x1b", 0},
    {"EscThenKey", "\x1b\x1b[A", true, "\x1b" + Z + "\x48", 0},
    {"HalfSequenceWaits", "\x1b[1", true, "", 3},
    {"HalfSequenceCut", "\x1b[1", false, Z, 0},
    {"ControlByteEndsSequence", "\x1b[\r", true, Z + "\r", 0},
    {"OverlongSequence", "\x1b[111111111111111111111~s", true, Z + "s", 0},
    {"KeysInARow", "s\x1b[Bx", true, "s" + Z + "\x50x", 0},
};

class KeyDecoderTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoderTest, GivesTheDosCodes) {
  const DecodeCase& c = GetParam();
  uint16_t leftOver = 0;
  EXPECT_EQ(DecodeAll(c.bytes, c.moreMayCome, &leftOver), c.codes);
  EXPECT_EQ(leftOver, c.leftOver);
}

INSTANTIATE_TEST_SUITE_P(Bytes, KeyDecoderTest,
                         ::testing::ValuesIn(kDecodeCases), CaseName());

}  // namespace
