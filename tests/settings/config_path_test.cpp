#include "settings/config_path.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/recording_console.h"

namespace {

// On this host the path keeps its case and is cut at its directory part,
// whatever the executable is called.
TEST(LocateConfigFile, DirectoryOfTheProgram) {
  const char* const kCases[][2] = {
      {"/opt/Mixer/27brt40t", "/opt/Mixer/dosmixer.cfg"},
      {"/opt/Mixer/other.bin", "/opt/Mixer/dosmixer.cfg"},
      {"C:\\MIXER\\27BRT40T.EXE", "C:\\MIXER\\dosmixer.cfg"},
      {"27brt40t", "dosmixer.cfg"},
  };
  for (const auto& c : kCases) {
    LocateConfigFile(c[0]);
    EXPECT_STREQ(c[1], configPath);
  }
}

TEST(LocateConfigFile, TooLongGivesDefaults) {
  std::string directory(kConfigPathCapacity - 12, 'd');
  const std::string kCases[] = {directory + "/27brt40t",
                                std::string(kConfigPathCapacity + 5, 'p')};
  for (const std::string& path : kCases) {
    ResetRecordedOutput();
    LocateConfigFile(path.c_str());
    EXPECT_EQ(
        "\r\nError, The program's path is too long for the configuration "
        "file, using the defaults!\n\r",
        TakeRecordedOutput());
    EXPECT_STREQ("", configPath);
  }
  // The longest that fits: the name ends in the buffer's last character.
  std::string fits = std::string(kConfigPathCapacity - 14, 'd') + "/x";
  LocateConfigFile(fits.c_str());
  EXPECT_EQ(fits.substr(0, fits.size() - 1) + "dosmixer.cfg", configPath);
}

}  // namespace
