// Where dosmixer.cfg lives: next to the executable, under its own name.
#include "settings/config_path.h"

#include "base/clib.h"
#include "base/text_helpers.h"

namespace {

constexpr const char kConfigName[] = "dosmixer.cfg";
constexpr uint16_t kConfigNameLength = sizeof kConfigName - 1;
// On DOS the path is cut where the program's own file name starts.
constexpr const char kProgramName[] = "27BRT40T.EXE";

// Where dosmixer.cfg goes in configPath, which holds the program's path.
uint16_t ConfigNameStart() {
  if (!kPathKeepsCase) {
    FoldToUpperCase(configPath);
    const char* program = FindText(configPath, kProgramName);
    if (program != nullptr) return static_cast<uint16_t>(program - configPath);
  }
  return DirectoryLength(configPath, false);
}

}  // namespace

uint16_t DirectoryLength(const char* path, bool driveEnds) {
  uint16_t length = 0;
  for (uint16_t i = 0; path[i] != '\0'; ++i) {
    char c = path[i];
    if (c == '/' || c == '\\' || (driveEnds && c == ':')) length = i + 1;
  }
  return length;
}

void LocateConfigFile(const char* programPath) {
  if (TextLength(programPath) < kConfigPathCapacity) {
    CopyText(configPath, programPath, kConfigPathCapacity);
    uint16_t start = ConfigNameStart();
    if (start + kConfigNameLength < kConfigPathCapacity) {
      CopyText(configPath + start, kConfigName,
               static_cast<uint16_t>(kConfigPathCapacity - start));
      return;
    }
  }
  // An empty name opens nothing: the loader gives the defaults and the
  // writer refuses to save.
  configPath[0] = '\0';
  PrintText(
      "\r\nError, The program's path is too long for the configuration "
      "file, using the defaults!\n\r");
}
