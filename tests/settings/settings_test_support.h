// Shared by the settings tests: a scratch directory, whole-file reads and
// writes, and a readable dump of a settings record for comparisons.
#ifndef TESTS_SETTINGS_SETTINGS_TEST_SUPPORT_H_
#define TESTS_SETTINGS_SETTINGS_TEST_SUPPORT_H_

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "settings/config_loader.h"
#include "settings/mixer_settings.h"

// A fresh directory that the test may fill; the current directory moves
// into it and is restored afterwards, so system.ini is looked for there.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    // mkdtemp replaces the six X characters in place, so it is given the string's own storage and
    // pattern then holds the real name.
    std::string pattern = testing::TempDir() + "mixer_settings_XXXXXX";
    // On failure the path stays empty, and the chdir below then fails and is reported.
    path_ = mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
    // With a null buffer getcwd allocates the result itself, so the destructor has to free it.
    old_ = getcwd(nullptr, 0);
    EXPECT_EQ(0, chdir(path_.c_str()));
  }
  ~ScratchDirectory() {
    // Leaves the directory before removing it, so the process is not left in a deleted one.
    EXPECT_EQ(0, chdir(old_));
    free(old_);
    // The single quotes keep a temporary path with blanks in it one argument.
    std::string command = "rm -rf '" + path_ + "'";
    EXPECT_EQ(0, system(command.c_str()));
  }
  // Only builds the path; nothing is created, so it also serves for files expected to be absent.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  char* old_;
};

inline void WriteWholeFile(const std::string& path, const std::string& text) {
  FILE* file = fopen(path.c_str(), "wb");
  // ASSERT_NE returns from this function only. The caller's test goes on, with the failure already
  // recorded.
  ASSERT_NE(nullptr, file) << path;
  fwrite(text.data(), 1, text.size(), file);
  fclose(file);
}

inline std::string ReadWholeFile(const std::string& path) {
  std::string text;
  FILE* file = fopen(path.c_str(), "rb");
  // A marker and not an empty string, so that an absent file differs from one of length 0.
  if (file == nullptr) return "(missing)";
  // An int, because a char could not tell the byte 0xFF from EOF.
  int c;
  while ((c = getc(file)) != EOF) text += static_cast<char>(c);
  fclose(file);
  return text;
}

// Starts a load as the program does: everything 0, the default SB port.
inline void ResetSettingsGlobals() {
  settings = MixerSettings();
  SBAddr = 0x220;
  // Writing the terminator to the first character is enough to empty a name.
  VidName[0] = I2S0NAME[0] = I2S1NAME[0] = '\0';
}

// One "Field=value" line per field, so that a mismatch names the field.
inline std::string DescribeSettings(const MixerSettings& s) {
  // Each entry pairs a label with a pointer to member. Words and mutes need separate types, since
  // a pointer to member is tied to the field's width.
  struct Word {
    const char* name;
    uint16_t MixerSettings::*field;
  };
  struct Mute {
    const char* name;
    uint8_t MixerSettings::*field;
  };
  using M = MixerSettings;
  // A field added to MixerSettings must be added here or to kMutes as well; otherwise a difference
  // in it goes unnoticed by comparisons of this text.
  static const Word kWords[] = {
      {"MasterVolume", &M::MasterVolume},
      {"WaveVolume", &M::WaveVolume},
      {"Opl3Volume", &M::Opl3Volume},
      {"Mpu401Volume", &M::Mpu401Volume},
      {"VidVolume", &M::VidVolume},
      {"VidFunc", &M::VidFunc},
      {"LineinVolume", &M::LineinVolume},
      {"MicinVolume", &M::MicinVolume},
      {"Aux1Volume", &M::Aux1Volume},
      {"DDDVolume", &M::DDDVolume},
      {"xcToneCircuit", &M::xcToneCircuit},
      {"Bass", &M::Bass},
      {"Treble", &M::Treble},
      {"xctl0Func", &M::xctl0Func},
      {"xctl0Status", &M::xctl0Status},
      {"xctl1Func", &M::xctl1Func},
      {"xctl1Status", &M::xctl1Status},
      {"I2S0Volume", &M::I2S0Volume},
      {"I2S1Volume", &M::I2S1Volume},
      {"I2S0Mode", &M::I2S0Mode},
      {"I2S1Mode", &M::I2S1Mode},
      {"I2S0SampleRate", &M::I2S0SampleRate},
      {"I2S1SampleRate", &M::I2S1SampleRate},
      {"SSAddr", &M::SSAddr},
      {"AnalogVolumeFunc", &M::AnalogVolumeFunc},
      {"MasterBalance", &M::MasterBalance},
      {"WaveBalance", &M::WaveBalance},
      {"Opl3Balance", &M::Opl3Balance},
      {"Mpu401Balance", &M::Mpu401Balance},
      {"VidBalance", &M::VidBalance},
      {"LineinBalance", &M::LineinBalance},
      {"MicinBalance", &M::MicinBalance},
      {"Aux1Balance", &M::Aux1Balance},
      {"I2S0Balance", &M::I2S0Balance},
      {"I2S1Balance", &M::I2S1Balance},
  };
  static const Mute kMutes[] = {
      {"MasterMute", &M::MasterMute}, {"WaveMute", &M::WaveMute},
      {"Opl3Mute", &M::Opl3Mute},     {"Mpu401Mute", &M::Mpu401Mute},
      {"VidMute", &M::VidMute},       {"LineinMute", &M::LineinMute},
      {"MicinMute", &M::MicinMute},   {"Aux1Mute", &M::Aux1Mute},
      {"I2S0Mute", &M::I2S0Mute},     {"I2S1Mute", &M::I2S1Mute},
  };
  std::string text;
  for (const Word& w : kWords) {
    text += std::string(w.name) + "=" + std::to_string(s.*w.field) + "\n";
  }
  for (const Mute& m : kMutes) {
    // to_string takes the byte as a number, so a mute of 255 appears as "WaveMute=255" and not as
    // a character.
    text += std::string(m.name) + "=" + std::to_string(s.*m.field) + "\n";
  }
  return text;
}

#endif  // TESTS_SETTINGS_SETTINGS_TEST_SUPPORT_H_
