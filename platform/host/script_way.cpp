// A script's way reads the settings as every way does: the file, its
// defaults, system.ini, then the DOS-style options over them. --set changes
// them in memory, then saves and writes them as the menu's S does, but all
// or nothing: a save that fails leaves the card alone.
#include "platform/host/script_way.h"

#include <string.h>

#include "base/clib.h"
#include "driver/exit_status.h"
#include "driver/options.h"
#include "driver/program.h"
#include "hw/card_lock.h"
#include "hw/hardware_volume.h"
#include "hw/ports.h"
#include "mixer/apply_settings.h"
#include "platform/host/card_lock_host.h"
#include "platform/host/growing_text.h"
#include "platform/host/setting_words.h"
#include "settings/config_writer.h"

namespace {

int PrintPiece(void*, const char* text) {
  PrintText(text);
  return 0;
}

int GatherPiece(void* gathered, const char* text) {
  return AppendString(static_cast<GrowingText*>(gathered), text) ? 0 : 1;
}

// The settings' text goes out whole, in one write where memory holds it.
void ShowSettings() {
  GrowingText text;
  if (EmitSettingsText(&settings, GatherPiece, &text) == 0) {
    PrintText(TextOf(text));
  } else {
    EmitSettingsText(&settings, PrintPiece, nullptr);
  }
  FreeText(&text);
}

// The value part of the row's line in the file, on a line of its own.
void PrintValue(const char* key) {
  const SettingRow* row = FindSettingKey(key, strlen(key));
  if (row == nullptr) return;  // refused with the options
  char line[kSettingLineCapacity];
  FormatSettingLine(*row, &settings, line);
  const char* equals = strchr(line, '=');
  PrintText(equals != nullptr ? equals + 1 : line);
}

// The card is held from the load to the end of the apply: another run
// neither changes the file under this one nor writes the card between.
int SetSettings(const HostOptions& options, int argc) {
  LockCard();
  LoadSettingsUnderOptions(argc);
  for (int i = 0; i < options.scriptWordCount; ++i) {
    SettingWord word;
    char error[kHostErrorCapacity];
    if (ReadSettingWord(options.scriptWords[i], &word, error, sizeof error)) {
      StoreSettingWord(word, &settings);
    }
  }
  // Without the right to the ports the program ends here, nothing saved.
  ClaimCardBlocks();
  EndPortClaims();
  uint16_t failed = SaveSettings(&settings);
  if (failed == 0) {
    if (settings.AnalogVolumeFunc == 1 && settings.SSAddr != 0) {
      EnableHardwareVolume(&settings);
    }
    failed = ApplySettings(&settings, SBAddr, debugMode);
  }
  UnlockCard();
  return failed == 0 ? kDoneStatus : kFailedStatus;
}

}  // namespace

// --get and --show hold the card's lock while they load, as every way
// does, so that what they read is a file that no save is changing at
// that moment (dosmixer.cfg, then system.ini), but they make neither
// the simulated card's file nor the lock file, and leave the card alone.
int RunScriptWay(const HostOptions& options, int argc, char** argv) {
  if (LocateSettingsAndReadOptions(argc, argv) != 0) {
    PrintHelp();
    return kDoneStatus;
  }
  if (options.script == ScriptWay::kSet) return SetSettings(options, argc);
  // Reading claims no port: the right to them goes before any file is read.
  EndPortClaims();
  // A named file that is not there would print the defaults as if read.
  if (RefuseUnreadableNamedFile() != 0) return kFailedStatus;
  bool held = LockCardWhereItsFileStands() == 0;
  LoadSettingsUnderOptions(argc);
  if (held) UnlockCard();
  if (options.script == ScriptWay::kShow) ShowSettings();
  for (int i = 0; i < options.scriptWordCount; ++i) {
    PrintValue(options.scriptWords[i]);
  }
  return kDoneStatus;
}
