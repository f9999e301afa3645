// The table of the settings' names in the README and the man page, against
// the program's own tables: for every key of dosmixer.cfg, the menu's
// label, the values that --set takes and the default that a missing file
// gives, in the file's order. A row that drifts names itself.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/clib.h"
#include "platform/host/script/setting_words.h"
#include "settings/config_path.h"
#include "settings/config_writer.h"
#include "settings/setting_table.h"
#include "tests/support/settings_files.h"
#include "ui/control_kinds.h"

namespace {

struct NameRow {
  std::string key, menu, range, fallback;
};

// The menu's text without "Set the ", or empty for a setting it lacks.
std::string MenuLabel(const SettingRow& row) {
  if (row.width != kWidthWord && row.width != kWidthByte) return "";
  for (uint16_t i = 0; i < kControlKindCount; ++i) {
    const ControlKindRow& kind = kControlKinds[i];
    if (kind.field == row.field && kind.byteField == (row.width == kWidthByte))
      return std::string(kind.text).substr(sizeof "Set the " - 1);
  }
  return "";
}

std::string RangeOf(const SettingRow& row) {
  if (row.width == kWidthName) {
    return std::to_string(kNameCapacity - 1) + " characters";
  }
  AcceptedValues accepted = AcceptedValuesOf(row);
  char text[32];
  snprintf(text, sizeof text, accepted.hex ? "0 to %x, hex" : "0 to %u",
           static_cast<unsigned>(accepted.maximum));
  return text;
}

// What the loader gives without a file, as the file would hold it.
std::vector<NameRow> ExpectedRows() {
  ScratchDirectory scratch;
  ResetSettingsGlobals();
  settings.SSAddr = 0;
  CopyText(configPath, scratch.File("none.cfg").c_str(), kConfigPathCapacity);
  LoadSettings(&settings);
  std::vector<NameRow> rows;
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    const SettingRow& row = kSettingRows[i];
    char line[kSettingLineCapacity];
    FormatSettingLine(row, &settings, line);
    std::string value = strchr(line, '=') + 1;
    value.erase(value.find('\n'));
    if (value.empty()) value = "none";
    rows.push_back({row.key, MenuLabel(row), RangeOf(row), value});
  }
  return rows;
}

std::vector<std::string> LinesOf(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// "| Master Volume | `MasterVolume` | 0 to 8 | 4 | ... |": the key's row.
TEST(SettingsDocs, TheReadmesTableIsTheSettingsTable) {
  std::vector<std::string> lines = LinesOf(MIXER_SOURCE "/README.md");
  std::vector<NameRow> found;
  for (const std::string& line : lines) {
    std::vector<std::string> cells;
    std::stringstream split(line);
    for (std::string cell; std::getline(split, cell, '|');) {
      cells.push_back(Trim(cell));
    }
    if (cells.size() < 6 || !cells[0].empty() || cells[2].size() < 3 ||
        cells[2].front() != '`' || cells[2].back() != '`') {
      continue;
    }
    std::string key = cells[2].substr(1, cells[2].size() - 2);
    if (FindSettingKey(key.c_str(), key.size()) == nullptr) continue;
    found.push_back({key, cells[1], cells[3], cells[4]});
    EXPECT_FALSE(cells[5].empty()) << key << " says nothing of what it does";
  }
  std::vector<NameRow> expected = ExpectedRows();
  ASSERT_EQ(expected.size(), found.size()) << "a key is missing or twice";
  for (size_t i = 0; i < expected.size(); ++i) {
    const NameRow& want = expected[i];
    const NameRow& got = found[i];
    EXPECT_EQ("| " + want.menu + " | `" + want.key + "` | " + want.range +
                  " | " + want.fallback + " |",
              "| " + got.menu + " | `" + got.key + "` | " + got.range + " | " +
                  got.fallback + " |");
  }
}

// ".It Cm MasterVolume", then "Master Volume; 0 to 8; default 4.", then
// what it does.
TEST(SettingsDocs, TheManPagesListIsTheSettingsTable) {
  std::vector<std::string> lines = LinesOf(MIXER_SOURCE "/man/27brt40t.1");
  std::vector<NameRow> expected = ExpectedRows();
  size_t next = 0;
  for (size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i].rfind(".It Cm ", 0) != 0) continue;
    std::string key = lines[i].substr(7);
    if (FindSettingKey(key.c_str(), key.size()) == nullptr) continue;
    ASSERT_LT(next, expected.size()) << key << " once more";
    const NameRow& want = expected[next++];
    EXPECT_EQ(want.key, key);
    std::string says = (want.menu.empty() ? "" : want.menu + "; ") +
                       want.range + "; default " + want.fallback + ".";
    EXPECT_EQ(says, lines[i + 1]) << key;
    EXPECT_TRUE(!lines[i + 2].empty() && lines[i + 2][0] != '.')
        << key << " says nothing of what it does";
  }
  EXPECT_EQ(expected.size(), next) << "a key is missing";
}

}  // namespace
