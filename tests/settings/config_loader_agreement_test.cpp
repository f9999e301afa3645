// The one-pass loader against the loader that looked each key up on its
// own: the same record, SBAddr and names from every fixture and from many
// made-up files, fair and hostile.
#include <dirent.h>
#include <gtest/gtest.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "base/clib.h"
#include "settings/config_loader.h"
#include "settings/setting_table.h"
#include "tests/support/key_by_key_loader.h"
#include "tests/support/settings_files.h"

namespace {

// Everything a load leaves behind, names byte for byte.
std::string LoadedState() {
  std::string state = DescribeSettings(settings);
  state += "SBAddr=" + std::to_string(SBAddr) + "\n";
  for (const char* name : {VidName, I2S0NAME, I2S1NAME}) {
    state += "name=" + std::string(name, kNameCapacity) + "\n";
  }
  return state;
}

// The state both loaders start from: as the program's start, or with
// values in the kept fields, so that a key that is not found shows.
void StartLoad(bool kept) {
  ResetSettingsGlobals();
  if (!kept) return;
  settings.AnalogVolumeFunc = 3;
  SBAddr = 0x240;
  CopyText(VidName, "KEPT", kNameCapacity);
  CopyText(I2S1NAME, "OLD", kNameCapacity);
}

class LoaderAgreement : public testing::Test {
 protected:
  void SetUp() override {
    CopyText(configPath, scratch_.File("dosmixer.cfg").c_str(),
             kConfigPathCapacity);
  }
  // Loads text both ways from both starts and compares what each leaves.
  void ExpectAgreement(const std::string& text, const std::string& what) {
    WriteWholeFile(configPath, text);
    for (bool kept : {false, true}) {
      StartLoad(kept);
      LoadSettingsKeyByKey(&settings);
      std::string byKey = LoadedState();
      StartLoad(kept);
      LoadSettings(&settings);
      ASSERT_EQ(byKey, LoadedState()) << what << (kept ? " (kept)" : "");
    }
  }
  ScratchDirectory scratch_;
};

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> files;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return files;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') files.push_back(folder + "/" + entry->d_name);
  }
  closedir(dir);
  return files;
}

TEST_F(LoaderAgreement, EveryFixture) {
  const std::string fixtures = MIXER_FIXTURES;
  std::vector<std::string> files;
  for (const char* folder :
       {"/settings", "/dos", "/../fuzz/corpus/config_loader",
        "/../fuzz/corpus/profile_lookup", "/../fuzz/corpus/loader_agreement"}) {
    for (const std::string& file : FilesIn(fixtures + folder)) {
      files.push_back(file);
    }
  }
  ASSERT_GE(files.size(), 8u);
  for (const std::string& file : files) {
    ExpectAgreement(ReadWholeFile(file), file);
  }
}

// Made-up files: the file's own lines in every spelling, and what a file
// should not hold.
class MadeUpFile {
 public:
  explicit MadeUpFile(uint32_t seed) : random_(seed) {}

  std::string Make() {
    std::string text;
    int lines = Pick(60) + 1;
    for (int i = 0; i < lines; ++i) {
      text += Line();
      text += i + 1 < lines || Pick(2) ? LineEnd() : "";
    }
    return text;
  }

 private:
  int Pick(int count) { return static_cast<int>(random_() % count); }
  template <size_t N>
  const char* OneOf(const char* const (&choices)[N]) {
    return choices[Pick(N)];
  }

  std::string Line() {
    switch (Pick(10)) {
      case 0:
      case 1:
        return Header();
      case 2:
        return Noise();
      case 3:
        return std::string(500 + Pick(30), 'X') + KeyLine();
      default:
        return KeyLine();
    }
  }

  std::string Header() {
    static const char* const kHeaders[] = {"[Addr]",
                                           "[addr]",
                                           " [Addr]",
                                           "[SoundBlaster]",
                                           "[soundblaster2]",
                                           "[X] ;SoundBlaster",
                                           "[I2S]",
                                           "[i2s ]",
                                           "\t[I2S]",
                                           "[QB27BRT40]",
                                           "[Addr][I2S]",
                                           "[",
                                           "[]",
                                           "[SOUNDBLASTER",
                                           "[\"addr\"]",
                                           "[QBRVESTA.DRV]"};
    return OneOf(kHeaders);
  }

  std::string Noise() {
    static const char* const kNoise[] = {"",   ";;;note: x", "   ", "=5",
                                         "\"", "key",        "[?"};
    std::string line = OneOf(kNoise);
    for (int n = Pick(6); n > 0; --n) line += static_cast<char>(Pick(256));
    return line;
  }

  // A key of the table as a user might spell it, with a value.
  std::string KeyLine() {
    static const char* const kBefore[] = {"",  "",     "  ", "\t",
                                          "-", "\x80", "\"", "x"};
    static const char* const kBeforeEquals[] = {"", "", "", " ", "\t"};
    static const char* const kValues[] = {
        "",           "5",        "12",        "530", "-1",         "0x10",
        "65537",      "256",      " 7",        "\t7", "7 ; c",      "\"Ab\"",
        "abcdefghij", "tv tuner", "123456789", "1A",  "4294967301", "7\r8"};
    static const char* const kAfter[] = {"", "", "  ", "\t\t", " ;x", ";"};
    std::string key = kSettingRows[Pick(kSettingCount)].key;
    for (char& c : key) {
      if (Pick(3) == 0) c = static_cast<char>(c ^ 0x20 * (c >= 'A'));
    }
    return std::string(OneOf(kBefore)) + key + OneOf(kBeforeEquals) + "=" +
           OneOf(kValues) + OneOf(kAfter);
  }

  // Mostly LF or CR LF; a CR alone, and now and then a NUL before the LF.
  std::string LineEnd() {
    static const char* const kEnds[] = {"\n", "\n", "\r\n", "\r\n", "\r"};
    return Pick(20) == 0 ? std::string("\0\n", 2) : OneOf(kEnds);
  }

  std::mt19937 random_;
};

TEST_F(LoaderAgreement, MadeUpFiles) {
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    std::string text = MadeUpFile(seed).Make();
    // A NUL in the middle of a line, now and then.
    if (seed % 7 == 0 && !text.empty()) text[seed % text.size()] = '\0';
    ExpectAgreement(text, "seed " + std::to_string(seed));
  }
}

}  // namespace
