/*
 * Runs whole command lines through TakeHostOptions and checks both things it gives back: the
 * HostOptions it fills and the argument list it leaves for the DOS side. Two tables drive this,
 * one for the general host words and one for the script words such as --set and --get. CommandLine
 * turns a row's words into the argc and argv that main would get, with the simulated card as the
 * default back end. The last test bypasses it, because it needs a different default.
 */
#include "platform/host/script/host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// In a kBadOption row ports, trace and config are not compared, so their values there carry no
// expectation; action, kept and error do.
struct OptionCase {
  const char* name;
  std::vector<std::string> words;  // after word 0
  HostAction action;
  PortBackEnd ports;
  const char* trace;   // null: none
  const char* config;  // null: none
  // Compared for refused lines too: --verbose beside /AUTO is a fault, yet /AUTO must still be
  // left and --verbose gone.
  std::string kept;    // the words left for the DOS options, joined by '|'
  const char* error;   // the start of the line, for kBadOption
};

void PrintTo(const OptionCase& row, std::ostream* out) {
  *out << row.name;
}

// Also the default that CommandLine::Take passes, so a row without --ports expects it.
constexpr PortBackEnd kSim = PortBackEnd::kSimulatedCard;
constexpr PortBackEnd kIo = PortBackEnd::kIo;

// PortsSimLast shows that the last --ports holds: a parser that kept the first would end with kIo.
// PrefixIsNotTheWord shows that a word must match up to its equals sign.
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
     "are: --ports=sim|io --trace=FILE --config=FILE --set=KEY=VALUE "
     "--get=KEY --show --check --prepare-ports --help -h --version\n"},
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

// Word 0 and the case's words, as main gets them.
struct CommandLine {
  explicit CommandLine(const std::vector<std::string>& rest)
      : words{"/bin/27brt40t"} {
    words.insert(words.end(), rest.begin(), rest.end());
    // The pointers are taken once all words are in place, since a later insertion could move the
    // strings and leave argv dangling. A copied CommandLine would have an argv that still points
    // into the first one's words.
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);
  }
  // Returns the count of words left, word 0 included, and changes argv in place. The vector words
  // keeps its size, so after the call only the returned count tells where the list ends.
  int Take(HostOptions* options) {
    return TakeHostOptions(static_cast<int>(words.size()), argv.data(), kSim,
                           options);
  }
  std::vector<std::string> words;
  std::vector<char*> argv;
};

TEST_P(HostOptionsTest, TakesTheHostWords) {
  const OptionCase& row = GetParam();
  CommandLine line(row.words);
  HostOptions options;
  int argc = line.Take(&options);
  std::vector<char*>& argv = line.argv;
  EXPECT_EQ(row.action, options.action);
  if (row.action != HostAction::kBadOption) {
    EXPECT_EQ(row.ports, options.ports);
    EXPECT_STREQ(row.trace, options.traceFile);
    EXPECT_STREQ(row.config, options.configFile);
  } else {
    std::string error = options.error;
    // With position 0, rfind can match only at the start, so this is a prefix test and a row may
    // give just the beginning of a long line.
    EXPECT_EQ(0, error.rfind(row.error, 0)) << error;
    // The first newline must be the last character, which rules out both a missing line end and a
    // second line.
    EXPECT_EQ(error.size() - 1, error.find('\n')) << "one whole line";
  }
  std::string kept;
  // Starts at 1 to leave out word 0; argc 3 with /AUTO and /sb:240 gives "/AUTO|/sb:240".
  for (int i = 1; i < argc; ++i)
    kept += (i > 1 ? "|" : "") + std::string(argv[i]);
  EXPECT_EQ(row.kept, kept);
  EXPECT_STREQ("/bin/27brt40t", argv[0]);
  // The null must close up with the words: PortsIo goes in with three words and comes out with
  // argc 2, so argv[2], where /AUTO stood, has to be null.
  EXPECT_EQ(nullptr, argv[argc]);
}

INSTANTIATE_TEST_SUITE_P(Words, HostOptionsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OptionCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs each name once in a suite, so the rows' names have no blanks.
                           return std::string(info.param.name);
                         });

struct ScriptCase {
  const char* name;
  std::vector<std::string> words;  // after word 0
  // In a row with an error neither this nor scriptWords is compared, as the test returns before
  // that.
  ScriptWay way;
  std::string scriptWords;  // joined by '|'
  const char* error;        // the start of the line; null: no fault
};

void PrintTo(const ScriptCase& row, std::ostream* out) {
  *out << row.name;
}

// Repeating one way adds a word, but two different ways on one line are a fault whose text names
// the later one first: --set followed by --get says that --get does not go with --set.
const ScriptCase kScriptCases[] = {
    {"SetInOrder",
     {"--set=Bass=8", "/AUTO", "--set=treble=6"},
     ScriptWay::kSet,
     "Bass=8|treble=6",
     nullptr},
    {"GetTwo",
     {"--get=Bass", "--get=ssaddr"},
     ScriptWay::kGet,
     "Bass|ssaddr",
     nullptr},
    {"Show", {"--show", "/WSS:530"}, ScriptWay::kShow, "", nullptr},
    {"GetUnknown",
     {"--get=Loud"},
     ScriptWay::kGet,
     "",
     "27brt40t: --get=Loud: no setting is called Loud; the keys are: SSAddr"},
    {"SetThenGet",
     {"--set=Bass=1", "--get=Bass"},
     ScriptWay::kSet,
     "",
     "27brt40t: --get does not go with --set;"},
    {"ShowThenSet",
     {"--show", "--set=Bass=1"},
     ScriptWay::kShow,
     "",
     "27brt40t: --set does not go with --show;"},
    {"BadValueHidesHelp",
     {"--help", "--set=Bass=99"},
     ScriptWay::kSet,
     "",
     "27brt40t: --set=Bass=99: Bass takes 0 to 12, or a step +N or -N\n"},
    {"Check", {"--check", "/SB:240"}, ScriptWay::kCheck, "", nullptr},
    {"CheckThenSet",
     {"--check", "--set=Bass=1"},
     ScriptWay::kCheck,
     "",
     "27brt40t: --set does not go with --check;"},
    {"CheckTakesNoValue",
     {"--check=all"},
     ScriptWay::kNone,
     "",
     "27brt40t: bad option --check=all; use --check\n"},
    {"ShowTakesNoValue",
     {"--show=all"},
     ScriptWay::kNone,
     "",
     "27brt40t: bad option --show=all; use --show\n"},
};

class ScriptWordsTest : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptWordsTest, TakesTheWaysWordsInOrder) {
  const ScriptCase& row = GetParam();
  CommandLine line(row.words);
  HostOptions options;
  line.Take(&options);
  if (row.error != nullptr) {
    EXPECT_EQ(HostAction::kBadOption, options.action);
    EXPECT_EQ(0, std::string(options.error).rfind(row.error, 0))
        << options.error;
    return;
  }
  EXPECT_EQ(HostAction::kRun, options.action) << options.error;
  EXPECT_EQ(row.way, options.script);
  std::string taken;
  for (int i = 0; i < options.scriptWordCount; ++i) {
    // Each word is what follows the option's own equals sign, so --set=Bass=8 gives "Bass=8", with
    // the key's case as typed.
    taken += (i > 0 ? "|" : "") + std::string(options.scriptWords[i]);
  }
  EXPECT_EQ(row.scriptWords, taken);
}

INSTANTIATE_TEST_SUITE_P(Words, ScriptWordsTest,
                         testing::ValuesIn(kScriptCases),
                         [](const testing::TestParamInfo<ScriptCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(HostOptionsDefault, TheBuildsDefaultBackEndHoldsWithoutTheWord) {
  char word0[] = "27brt40t";
  char* argv[] = {word0, nullptr};
  HostOptions options;
  // kIo is passed because it differs from the default in CommandLine::Take: a call that ignored
  // this argument and chose the simulated card would pass the other tests but not this one.
  TakeHostOptions(1, argv, PortBackEnd::kIo, &options);
  EXPECT_EQ(PortBackEnd::kIo, options.ports);
}

}  // namespace
