/*
 * Checks how the command line turns into the option globals, and which port numbers are accepted.
 * ReadWords sets the globals to known values and runs both option readers over a made-up argv; the
 * table cases and the cut-off test then compare its help result and the globals. AcceptPortNumber
 * is also tested directly, without a command line.
 */
#include "driver/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/mixer_settings.h"
#include "tests/support/case_names.h"

namespace {

// Reads the words as the program's command line, from the start-up state.
uint16_t ReadWords(std::vector<std::string> words) {
  // These globals outlive a case, so without the reset an earlier /AUTO or port would show up in
  // the next one.
  autoMode = debugMode = 0;
  SBAddr = 0x220;
  settings.SSAddr = 0;
  words.insert(words.begin(), "/opt/mixer/27brt40t");
  std::vector<char*> argv;
  // The pointers lead into the strings of words, so the program name has to be inserted before
  // this loop: a later insertion could move the strings.
  for (std::string& word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);
  uint16_t help = ReadOptions(static_cast<int>(words.size()), argv.data());
  // Takes no arguments and so depends on what ReadOptions left behind; it has to run second.
  ReadPortOptions();
  return help;
}

struct OptionCase {
  const char* name;
  std::vector<std::string> words;
  uint16_t help;
  uint16_t autoMode;
  uint16_t debugMode;
  uint16_t sbPort;
  uint16_t wssPort;
  const char* joined = nullptr;  // null: not checked
};

void PrintTo(const OptionCase& c, std::ostream* out) {
  *out << c.name;
}

// A refused number leaves the port at its start value: /SB:1FF and /SB:240H both end with 0x220.
const OptionCase kOptionCases[] = {
    {"plain words", {"a", "b"}, 0, 0, 0, 0x220, 0, "A B "},
    {"auto in lower case", {"/auto"}, 0, 1, 0, 0x220, 0, "/AUTO "},
    {"auto in mixed case", {"/Auto"}, 0, 1, 0, 0x220, 0},
    {"auto inside a word", {"X/AUTOX"}, 0, 1, 0, 0x220, 0},
    {"sb after a colon", {"/SB:240"}, 0, 0, 0, 0x240, 0},
    {"sb after any character", {"/SB=240"}, 0, 0, 0, 0x240, 0},
    {"sb in lower case", {"/sb:2a0"}, 0, 0, 0, 0x2A0, 0},
    {"sb below 200", {"/SB:1FF"}, 0, 0, 0, 0x220, 0},
    {"sb at 200", {"/SB:200"}, 0, 0, 0, 0x200, 0},
    {"sb with a suffix", {"/SB:240H"}, 0, 0, 0, 0x220, 0},
    {"sb without a number", {"/DEBUG", "/SB:"}, 0, 0, 1, 0x220, 0},
    {"wss", {"/WSS:530"}, 0, 0, 0, 0x220, 0x530},
    {"wss sb and debug",
     {"/WSS:530", "/SB:240", "/debug"},
     0,
     0,
     1,
     0x240,
     0x530},
    {"question mark", {"/AUTO", "/?"}, 1, 1, 0, 0x220, 0},
    {"help", {"/help"}, 1, 0, 0, 0x220, 0},
    {"help inside a word", {"/HELPME"}, 1, 0, 0, 0x220, 0},
};

class Options : public testing::TestWithParam<OptionCase> {};

TEST_P(Options, Found) {
  const OptionCase& c = GetParam();
  EXPECT_EQ(c.help, ReadWords(c.words));
  EXPECT_EQ(c.autoMode, autoMode);
  EXPECT_EQ(c.debugMode, debugMode);
  EXPECT_EQ(c.sbPort, SBAddr);
  EXPECT_EQ(c.wssPort, settings.SSAddr);
  if (c.joined != nullptr) {
    EXPECT_STREQ(c.joined, commandLine);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Options, testing::ValuesIn(kOptionCases),
                         CaseName());

// A list longer than the buffer is cut after 199 characters; what lies
// behind the cut is not seen, and a name cut off from its number takes none.
TEST(Options, LongListIsCut) {
  // Thirty words of nine characters, each with its space, fill 300 places, so /AUTO starts well
  // past the cut.
  std::vector<std::string> words(30, std::string(9, 'w'));
  words.push_back("/AUTO");
  EXPECT_EQ(0, ReadWords(words));
  EXPECT_EQ(kCommandLineCapacity - 1u, std::string(commandLine).size());
  EXPECT_EQ(0, autoMode);

  // 195 letters and a space leave room for three more characters: /SB stays, the colon and 240 are
  // lost.
  std::string padding(kCommandLineCapacity - 5, 'P');
  EXPECT_EQ(0, ReadWords({padding, "/SB:240"}));
  EXPECT_EQ(padding + " /SB", commandLine);
  EXPECT_EQ(0x220, SBAddr);
}

TEST(AcceptPortNumber, FromTwoHundredUp) {
  const struct {
    const char* text;
    uint16_t accepted;
    uint16_t port;
  } kCases[] = {
      {"200", 1, 0x200},    {"1FF", 0, 0x111},  {"ffff", 1, 0xFFFF},
      {"10240", 1, 0x0240}, {"", 0, 0x111},     {"12", 0, 0x111},
      {"530 x", 1, 0x530},  {"530x", 0, 0x111},
  };
  for (const auto& c : kCases) {
    // 0x111 lies below the lowest accepted port, so an unchanged value proves that a refusal wrote
    // nothing. 10240 is accepted as 0x0240, its low 16 bits.
    uint16_t port = 0x111;
    EXPECT_EQ(c.accepted, AcceptPortNumber(c.text, &port)) << c.text;
    EXPECT_EQ(c.port, port) << c.text;
  }
}

}  // namespace
