// Shared by the tests of settings files: a scratch directory, whole-file reads
// and writes, and a readable dump of a settings record for comparisons.
#ifndef TESTS_SUPPORT_SETTINGS_FILES_H_
#define TESTS_SUPPORT_SETTINGS_FILES_H_

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "settings/config_loader.h"
#include "settings/mixer_settings.h"
#include "settings/setting_table.h"

// A fresh directory that the test may fill; the current directory moves
// into it and is restored afterwards, so system.ini is looked for there.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = testing::TempDir() + "mixer_settings_XXXXXX";
    path_ = mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
    old_ = getcwd(nullptr, 0);
    EXPECT_EQ(0, chdir(path_.c_str()));
  }
  ~ScratchDirectory() {
    EXPECT_EQ(0, chdir(old_));
    free(old_);
    std::string command = "rm -rf '" + path_ + "'";
    EXPECT_EQ(0, system(command.c_str()));
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  char* old_;
};

inline void WriteWholeFile(const std::string& path, const std::string& text) {
  FILE* file = fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, file) << path;
  fwrite(text.data(), 1, text.size(), file);
  fclose(file);
}

inline std::string ReadWholeFile(const std::string& path) {
  std::string text;
  FILE* file = fopen(path.c_str(), "rb");
  if (file == nullptr) return "(missing)";
  int c;
  while ((c = getc(file)) != EOF) text += static_cast<char>(c);
  fclose(file);
  return text;
}

// Starts a load as the program does: everything 0, the default SB port.
inline void ResetSettingsGlobals() {
  settings = MixerSettings();
  SBAddr = 0x220;
  VidName[0] = I2S0NAME[0] = I2S1NAME[0] = '\0';
}

// One "Field=value" line per field of the record, so that a mismatch
// names the field.
inline std::string DescribeSettings(const MixerSettings& s) {
  std::string text;
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    const SettingRow& row = kSettingRows[i];
    if (row.width != kWidthWord && row.width != kWidthByte) continue;
    text += std::string(row.key) + "=" +
            std::to_string(ReadSettingNumber(row, &s)) + "\n";
  }
  return text;
}

#endif  // TESTS_SUPPORT_SETTINGS_FILES_H_
