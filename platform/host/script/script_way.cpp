// A script's way reads the settings as every way does: the file, its
// defaults, system.ini, then the DOS-style options over them. --set changes
// them in memory, then saves and writes them as the menu's S does, but all
// or nothing: a save that fails leaves the card alone. Standard output
// holds only the values asked for; the console's lines go to stderr.
#include "platform/host/script/script_way.h"

#include <stddef.h>
#include <string.h>

#include "base/clib.h"
#include "driver/exit_status.h"
#include "driver/options.h"
#include "driver/program.h"
#include "hw/card_lock.h"
#include "hw/ports.h"
#include "mixer/apply_settings.h"
#include "mixer/card_check.h"
#include "platform/host/files/growing_text.h"
#include "platform/host/process/clib_hooks.h"
#include "platform/host/process/host_lines.h"
#include "platform/host/script/read_only_lock.h"
#include "platform/host/script/setting_words.h"
#include "platform/host/script/unreached_settings.h"
#include "settings/config_writer.h"

namespace {

int PrintPiece(void*, const char* text) {
  PrintValueText(text);
  return 0;
}

int GatherPiece(void* gathered, const char* text) {
  return AppendString(static_cast<GrowingText*>(gathered), text) ? 0 : 1;
}

// The settings' text goes out whole, in one write where memory holds it.
void ShowSettings() {
  GrowingText text;
  if (EmitSettingsText(&settings, GatherPiece, &text) == 0) {
    PrintValueText(TextOf(text));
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
  PrintValueText(equals != nullptr ? equals + 1 : line);
}

// One note for each row that a word named and an apply leaves alone.
void NoteUnreachedSettings(const HostOptions& options) {
  const SettingRow* noted[kScriptWordCapacity];
  int notedCount = 0;
  for (int i = 0; i < options.scriptWordCount; ++i) {
    const char* word = options.scriptWords[i];
    const SettingRow* row = FindSettingKey(word, strcspn(word, "="));
    bool seen = false;
    for (int j = 0; j < notedCount; ++j) seen = seen || noted[j] == row;
    char note[kUnreachedNoteCapacity];
    if (row == nullptr || seen ||
        !DescribeUnreachedSetting(*row, &settings, note, sizeof note)) {
      continue;
    }
    noted[notedCount++] = row;
    PrintHostLine("%s", note);
  }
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
    SetUpVolumeControl(&settings);
    failed = ApplySettings(&settings, SBAddr, debugMode);
    NoteUnreachedSettings(options);
  }
  UnlockCard();
  return failed == 0 ? kDoneStatus : kFailedStatus;
}

// A line on standard output for each register that differs, as /AUTO
// holds the card: from the load to the last read.
int CheckSettings(int argc) {
  if (RefuseUnreadableNamedFile() != 0) return kFailedStatus;
  LockCard();
  LoadSettingsUnderOptions(argc);
  ClaimCardBlocks();
  EndPortClaims();
  if (SBAddr == 0) {
    UnlockCard();
    PrintText("Error, Sound Blaster I/O address not known!\n\r");
    return kFailedStatus;
  }
  static CardCheck check;
  CheckCard(&settings, SBAddr, &check);
  UnlockCard();
  for (uint8_t i = 0; i < check.count; ++i) {
    const CardDifference& d = check.differences[i];
    FormatText(printLine, kPrintLineCapacity,
               d.onCodec ? "%s: card %04x, settings %04x\n"
                         : "%s: card %02x, settings %02x\n",
               d.name, static_cast<unsigned>(d.card),
               static_cast<unsigned>(d.settings));
    PrintValueText(printLine);
  }
  if (check.count == 0) return kDoneStatus;
  // Beside the lines, which might be read as the whole picture.
  if (check.toneUnchecked) {
    PrintHostLine(
        "bass and treble are unchecked: the tone chip answers "
        "nothing");
  }
  return kFailedStatus;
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
  hostConsoleOnStderr = true;
  if (options.script == ScriptWay::kSet) return SetSettings(options, argc);
  if (options.script == ScriptWay::kCheck) return CheckSettings(argc);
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
