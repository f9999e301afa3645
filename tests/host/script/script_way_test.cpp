#include "platform/host/script/script_way.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/program.h"
#include "tests/support/recording_console.h"
#include "tests/support/recording_ports.h"
#include "tests/support/settings_files.h"

namespace {

struct ScriptCase {
  const char* name;
  std::vector<std::string> words;  // host words first, then the DOS ones
  std::vector<PortBlockClaim> claims;
};

void PrintTo(const ScriptCase& row, std::ostream* out) {
  *out << row.name;
}

class ScriptWayClaims : public testing::TestWithParam<ScriptCase> {};

// A script way gives up the right to the ports as the menu and /AUTO do:
// --set once its blocks are granted, before the save and the writes;
// --get and --show, which claim nothing, before they read the files.
TEST_P(ScriptWayClaims, EndsTheClaimsBeforeTheFilesAndTheCard) {
  ScratchDirectory scratch;
  ResetSettingsGlobals();
  ResetRecordingPorts();
  WriteWholeFile(scratch.File("dosmixer.cfg"), "[Addr]\nSSAddr=530\n");
  std::vector<std::string> words = GetParam().words;
  words.insert(words.begin(), scratch.File("27brt40t"));
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);
  HostOptions options;
  int argc = TakeHostOptions(static_cast<int>(words.size()), argv.data(),
                             PortBackEnd::kSimulatedCard, &options);
  ASSERT_EQ(HostAction::kRun, options.action) << options.error;
  ResetRecordedOutput();
  RunScriptWay(options, argc, argv.data());
  TakeRecordedOutput();
  EXPECT_EQ(GetParam().claims, ClaimedPortBlocks());
  EXPECT_EQ(0, CardLockDepth());
}

const PortBlockClaim kEnd = {0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Ways, ScriptWayClaims,
    testing::Values(ScriptCase{"set",
                               {"--set=Bass=8"},
                               {{0x220, 16, 0}, {0x530, 8, 0}, kEnd}},
                    ScriptCase{"setOtherPorts",
                               {"--set=WaveVolume=2", "/SB:240", "/WSS:604"},
                               {{0x240, 16, 0}, {0x604, 8, 0}, kEnd}},
                    ScriptCase{"get", {"--get=MasterVolume"}, {kEnd}},
                    ScriptCase{"show", {"--show"}, {kEnd}}),
    [](const testing::TestParamInfo<ScriptCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
