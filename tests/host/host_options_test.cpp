/*
 * Runs TakeHostOptions over a table of command words and checks both what it takes out and what it
 * leaves. A row's words go behind a program name into an argv as main would get it; the call
 * shortens that list in place and fills a HostOptions. The test then compares the action, the
 * settings or the error line, and last the words that stay for the DOS options. Which of the two
 * middle checks runs depends on the row's action. A separate test covers the back end taken when
 * no word names one.
 */
#include "platform/host/host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The rows fill these fields by position, so a new field needs a value in each row. For kBadOption
// the test compares error and leaves ports, trace and config alone; for the other actions it is
// the reverse.
struct OptionCase {
  const char* name;
  std::vector<std::string> words;  // after word 0
  HostAction action;
  PortBackEnd ports;
  // Null and "" differ here: EXPECT_STREQ takes null as equal to null alone.
  const char* trace;   // null: none
  const char* config;  // null: none
  std::string kept;    // the words left for the DOS options, joined by '|'
  // Null in the rows that succeed, which is allowed because the test reads it in the kBadOption
  // branch alone.
  const char* error;   // the start of the line, for kBadOption
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OptionCase. A failure then shows the row's name instead of its raw bytes.
void PrintTo(const OptionCase& row, std::ostream* out) {
  *out << row.name;
}

// The table's test also passes this as the default back end, so a row without a good --ports word
// expects it back.
constexpr PortBackEnd kSim = PortBackEnd::kSimulatedCard;
constexpr PortBackEnd kIo = PortBackEnd::kIo;

const OptionCase kCases[] = {
    {"NoWords", {}, HostAction::kRun, kSim, nullptr, nullptr, "", nullptr},
    {"DosWordsStay",
     {"/AUTO", "/sb:240"},
     HostAction::kRun,
     kSim,
     nullptr,
     nullptr,
     "/AUTO|/sb:240",
     nullptr},
    {"PortsIo",
     {"--ports=io", "/AUTO"},
     HostAction::kRun,
     kIo,
     nullptr,
     nullptr,
     "/AUTO",
     nullptr},
    {"PortsSimLast",
     {"--ports=io", "--ports=sim"},
     HostAction::kRun,
     kSim,
     nullptr,
     nullptr,
     "",
     nullptr},
    // A path with /AUTO inside is the trace's, never the DOS option.
    {"TracePathHidesAuto",
     {"--trace=/tmp/AUTO/x", "/WSS:530"},
     HostAction::kRun,
     kSim,
     "/tmp/AUTO/x",
     nullptr,
     "/WSS:530",
     nullptr},
    {"Config",
     {"/AUTO", "--config=/etc/m.cfg"},
     HostAction::kRun,
     kSim,
     nullptr,
     "/etc/m.cfg",
     "/AUTO",
     nullptr},
    {"Help",
     {"--help"},
     HostAction::kHelp,
     kSim,
     nullptr,
     nullptr,
     "",
     nullptr},
    {"ShortHelp",
     {"/AUTO", "-h"},
     HostAction::kHelp,
     kSim,
     nullptr,
     nullptr,
     "/AUTO",
     nullptr},
    {"Version",
     {"--version"},
     HostAction::kVersion,
     kSim,
     nullptr,
     nullptr,
     "",
     nullptr},
    // -x and a lone - are the DOS side's: only -h is the host's.
    {"OtherDashWordsStay",
     {"-x", "-"},
     HostAction::kRun,
     kSim,
     nullptr,
     nullptr,
     "-x|-",
     nullptr},
    {"Unknown",
     {"--verbose", "/AUTO"},
     HostAction::kBadOption,
     kSim,
     nullptr,
     nullptr,
     "/AUTO",
     "27brt40t: unknown option --verbose; the host options "
     "are: --ports=sim|io --trace=FILE --config=FILE --help -h --version\n"},
    {"DoubleDashAlone",
     {"--"},
     HostAction::kBadOption,
     kSim,
     nullptr,
     nullptr,
     "",
     "27brt40t: unknown option --;"},
    {"BadPorts",
     {"--ports=dev"},
     HostAction::kBadOption,
     kSim,
     nullptr,
     nullptr,
     "",
     "27brt40t: bad option --ports=dev; use --ports=sim|io\n"},
    {"PortsWithoutValue",
     {"--ports"},
     HostAction::kBadOption,
     kSim,
     nullptr,
     nullptr,
     "",
     "27brt40t: bad option --ports; use --ports=sim|io\n"},
    {"EmptyTrace",
     {"--trace="},
     HostAction::kBadOption,
     kSim,
     "",
     nullptr,
     "",
     "27brt40t: bad option --trace=; use --trace=FILE\n"},
    {"HelpWithValue",
     {"--help=all"},
     HostAction::kBadOption,
     kSim,
     nullptr,
     nullptr,
     "",
     "27brt40t: bad option --help=all; use --help\n"},
    {"PrefixIsNotTheWord",
     {"--portsx=io"},
     HostAction::kBadOption,
     kSim,
     nullptr,
     nullptr,
     "",
     "27brt40t: unknown option --portsx=io;"},
    // A line cut to fit its buffer still ends in its newline.
    {"LongUnknownWordIsCut",
     {"--" + std::string(1000, 'x')},
     HostAction::kBadOption,
     kSim,
     nullptr,
     nullptr,
     "",
     "27brt40t: unknown option --xxxx"},
    {"LongTraceNameIsCut",
     {"--trace=" + std::string(5000, 'x')},
     HostAction::kBadOption,
     kSim,
     nullptr,
     nullptr,
     "",
     "27brt40t: bad option --trace=xxxx"},
    // The first fault is the one reported, and help does not hide it.
    {"FirstFaultWins",
     {"--x", "--ports=y", "--help"},
     HostAction::kBadOption,
     kSim,
     nullptr,
     nullptr,
     "",
     "27brt40t: unknown option --x;"},
};

class HostOptionsTest : public testing::TestWithParam<OptionCase> {};

TEST_P(HostOptionsTest, TakesTheHostWords) {
  const OptionCase& row = GetParam();
  std::vector<std::string> words = {"/bin/27brt40t"};
  words.insert(words.end(), row.words.begin(), row.words.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, so words must not grow or go away while argv is
  // in use.
  for (std::string& word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);
  HostOptions options;
  // The result is the new count with word 0 included. For TracePathHidesAuto three words go in,
  // the trace word is taken, and 2 comes back with /WSS:530 moved to argv[1].
  int argc = TakeHostOptions(static_cast<int>(words.size()), argv.data(), kSim,
                             &options);
  EXPECT_EQ(row.action, options.action);
  if (row.action != HostAction::kBadOption) {
    EXPECT_EQ(row.ports, options.ports);
    EXPECT_STREQ(row.trace, options.traceFile);
    EXPECT_STREQ(row.config, options.configFile);
  } else {
    std::string error = options.error;
    // A search with rfind from position 0 can match at the start alone, so this is a prefix test.
    // Rows with a long line can give just its beginning.
    EXPECT_EQ(0, error.rfind(row.error, 0)) << error;
    // The first newline must also be the last character, which rules out a missing newline as well
    // as a second one.
    EXPECT_EQ(error.size() - 1, error.find('\n')) << "one whole line";
  }
  std::string kept;
  // Starts after the program name and puts a bar between words, so -x and - become "-x|-". The
  // order of the words is checked along with their text.
  for (int i = 1; i < argc; ++i)
    kept += (i > 1 ? "|" : "") + std::string(argv[i]);
  EXPECT_EQ(row.kept, kept);
  EXPECT_STREQ("/bin/27brt40t", argv[0]);
  // The shortened list must end in null at its new count, as code that walks argv to its null
  // would otherwise run into words already taken.
  EXPECT_EQ(nullptr, argv[argc]);
}

INSTANTIATE_TEST_SUITE_P(Words, HostOptionsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OptionCase>& info) {
                           // GoogleTest needs these names to be unique and made of letters and
                           // digits, so a new row's name must keep to that.
                           return std::string(info.param.name);
                         });

// The table passes kSim as the default and this passes kIo, so together they show that the default
// comes from the argument and not from a fixed choice.
TEST(HostOptionsDefault, TheBuildsDefaultBackEndHoldsWithoutTheWord) {
  char word0[] = "27brt40t";
  char* argv[] = {word0, nullptr};
  HostOptions options;
  TakeHostOptions(1, argv, PortBackEnd::kIo, &options);
  EXPECT_EQ(PortBackEnd::kIo, options.ports);
}

}  // namespace
