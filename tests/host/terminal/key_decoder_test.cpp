/*
 * Checks the terminal key decoder by turning byte strings into DOS key codes and comparing these
 * with the expected ones. Both test suites go through DecodeAll, which calls DecodeKey again and
 * again as an input loop would, and steps over the rest of a cut sequence with SequenceRestLength.
 * One suite takes its cases from the table in the code, which also covers unfinished, unknown and
 * overlong sequences. The other reads its keys from a fixture file, one key a line, and undoes the
 * escapes in their bytes first.
 */
#include "platform/host/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/case_names.h"

namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  // Decides what an unfinished sequence gives: a lone Esc byte waits with one byte left over when
  // this is true, and is the Esc key at once when it is false.
  bool moreMayCome;
  std::string codes;  // the codes of every key decoded, in order
  uint16_t leftOver;  // bytes that wait for more
};

// gtest finds this by the argument's type and prints the case's name in a failure, instead of the
// raw bytes of the struct.
void PrintTo(const DecodeCase& c, std::ostream* out) {
  *out << c.name;
}

// Decodes keys until the bytes run out or a key is not complete.
std::string DecodeAll(const std::string& bytes, bool moreMayCome,
                      uint16_t* leftOver) {
  std::string codes;
  const uint8_t* next = reinterpret_cast<const uint8_t*>(bytes.data());
  uint16_t length = static_cast<uint16_t>(bytes.size());
  // True while the bytes at next still belong to a sequence whose key has already been given. They
  // must not reach DecodeKey, which would take them for typed keys.
  bool skipping = false;
  while (length > 0) {
    if (skipping) {
      uint16_t rest = SequenceRestLength(next, length, &skipping);
      next += rest;
      length -= rest;
      continue;
    }
    DecodedKey key = DecodeKey(next, length, moreMayCome);
    // Nothing consumed means that the key waits for more bytes. The loop has to stop here, as the
    // same bytes would give the same answer for ever; what is left of length becomes leftOver.
    if (key.consumed == 0) break;
    skipping = key.cut;
    codes += static_cast<char>(key.code);
    // An extended key adds two bytes, its code and then its scan code: Up is 00 48. Other keys add
    // one.
    if (key.extended) codes += static_cast<char>(key.scan);
    next += key.consumed;
    length -= key.consumed;
  }
  *leftOver = length;
  return codes;
}

// Built by count, because a "\0" literal would end at its first byte and give an empty string. It
// must stay above kDecodeCases, whose entries are built from it in order of definition.
const std::string Z(1, '\0');

// A sequence that stands for no key still gives a single 0 code, with no scan code behind it.
// KeysInARow shows the joined form: "s", Esc [ B and "x" give 73, 00 50, 78. Literals are split
// where a hex escape would otherwise take in the next character, as in "\x1b" "a".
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
    {"UnknownCsiSwallowed", "\x1b[1;6Ax", true, Z + "x", 0},
    {"UnknownSs3Swallowed", "\x1bOzS", true, Z + "S", 0},
    {"ShiftF1", "\x1b[1;2P", true, Z + "\x54", 0},
    {"ShiftF4", "\x1b[1;2S", true, Z + "\x57", 0},
    {"ShiftF5", "\x1b[15;2~", true, Z + "\x58", 0},
    {"ShiftF10", "\x1b[21;2~", true, Z + "\x5d", 0},
    {"CtrlF1", "\x1b[1;5P", true, Z + "\x5e", 0},
    {"CtrlF4", "\x1b[1;5S", true, Z + "\x61", 0},
    {"CtrlF6", "\x1b[17;5~", true, Z + "\x63", 0},
    {"CtrlF10", "\x1b[21;5~", true, Z + "\x67", 0},
    {"AltF1", "\x1b[1;3P", true, Z + "\x68", 0},
    {"AltF9", "\x1b[20;3~", true, Z + "\x70", 0},
    {"AltF10", "\x1b[21;3~", true, Z + "\x71", 0},
    {"ShiftF11", "\x1b[23;2~", true, Z + "\x87", 0},
    {"CtrlF12", "\x1b[24;5~", true, Z + "\x8a", 0},
    {"AltF12", "\x1b[24;3~", true, Z + "\x8c", 0},
    {"CtrlShiftF5NoKey", "\x1b[15;6~", true, Z, 0},
    {"ShiftHomeNoKey", "\x1b[1;2H", true, Z, 0},
    {"ShiftInsertNoKey", "\x1b[2;2~", true, Z, 0},
    {"ModifierWithoutKeyNoKey", "\x1b[;2~", true, Z, 0},
    {"AltQ", "\x1bq", true, Z + "\x10", 0},
    {"AltP", "\x1bp", true, Z + "\x19", 0},
    {"AltA",
     "\x1b"
     "a",
     true, Z + "\x1e", 0},
    {"AltL", "\x1bl", true, Z + "\x26", 0},
    {"AltZ", "\x1bz", true, Z + "\x2c", 0},
    {"AltN", "\x1bn", true, Z + "\x31", 0},
    {"AltM", "\x1bm", true, Z + "\x32", 0},
    {"AltShiftN", "\x1bN", true, Z + "\x31", 0},
    {"AltShiftOAlone", "\x1bO", false, Z + "\x18", 0},
    {"Alt1",
     "\x1b"
     "1",
     true, Z + "\x78", 0},
    {"Alt9",
     "\x1b"
     "9",
     true, Z + "\x80", 0},
    {"Alt0",
     "\x1b"
     "0",
     true, Z + "\x81", 0},
    {"AltMinus", "\x1b-", true, Z + "\x82", 0},
    {"AltEquals", "\x1b=", true, Z + "\x83", 0},
    {"AltLetterThenKey", "\x1bx1", true,
     Z + "\x2d"
         "1",
     0},
    {"AltShiftDigitSwallowed", "\x1b!x", true, Z + "x", 0},
    {"AltBracketAlone", "\x1b[", false, Z + "\x1a", 0},
    {"CtrlLeftRxvt", "\x1bOd", true, Z + "\x73", 0},
    {"CtrlDelRxvt", "\x1b[3^", true, Z + "\x93", 0},
    {"CtrlShiftLeftNoKey", "\x1b[1;6D", true, Z, 0},
    {"AltControlSwallowed", "\x1b\x01x", true, Z + "x", 0},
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

// The table that the DOS program is held to on FreeDOS: the same keys give
// the same codes here, from the bytes that a terminal sends for them.
struct PcKey {
  std::string name;
  std::string bytes;
  std::string codes;
};

void PrintTo(const PcKey& key, std::ostream* out) {
  *out << key.name;
}

// "\e" is Esc, "\\" a backslash.
std::string Unescape(const std::string& text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (text[i] == '\\' && i + 1 < text.size()) {
      ++i;
      // Only "e" changes its meaning; any other escaped character stands for itself. The text \e[A
      // becomes the three bytes 1b 5b 41.
      bytes += text[i] == 'e' ? '\x1b' : text[i];
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

std::vector<PcKey> ReadPcKeys() {
  std::vector<PcKey> keys;
  std::ifstream table(MIXER_FIXTURES "/keys/pc_key_codes.txt");
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string qemu, bytes, code;
    PcKey key;
    // Fields are split at white space, so the bytes column cannot hold a plain space. The second
    // column is read only to step over it; all words after the third are codes in hex, so "00 48"
    // adds two bytes.
    words >> key.name >> qemu >> bytes;
    key.bytes = Unescape(bytes);
    while (words >> code)
      key.codes += static_cast<char>(std::stoi(code, 0, 16));
    key.name = TestNameOf(key.name);
    keys.push_back(key);
  }
  return keys;
}

class PcKeyTest : public ::testing::TestWithParam<PcKey> {};

TEST_P(PcKeyTest, GivesTheCodesThatDosReads) {
  uint16_t leftOver = 0;
  // Each entry holds all the bytes of its key, so no more may come: a lone Esc has to decode at
  // once, and nothing may be left over.
  EXPECT_EQ(DecodeAll(GetParam().bytes, false, &leftOver), GetParam().codes);
  EXPECT_EQ(leftOver, 0);
}

// gtest calls ReadPcKeys while it registers the tests, before any test body runs.
INSTANTIATE_TEST_SUITE_P(Table, PcKeyTest, ::testing::ValuesIn(ReadPcKeys()),
                         CaseName());

}  // namespace
