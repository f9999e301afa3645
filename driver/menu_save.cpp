// The card is held from the save to the end of the apply, so that a run
// that loads the file meanwhile (/AUTO, a start) reads all of one file and
// another run's card is never half this one's. Nothing is written without
// it: a card that another program holds for longer than the wait leaves the
// file and the card as they are, with one line, and the edits unsaved for
// another S. The file may have changed since the menu read it (a script's
// --set): the user then chooses between the menu's values and the file's.
#include "driver/menu_save.h"

#include "base/clib.h"
#include "driver/exit_status.h"
#include "driver/options.h"
#include "hw/card_lock.h"
#include "hw/ports.h"
#include "mixer/apply_settings.h"
#include "settings/config_change.h"
#include "settings/config_loader.h"
#include "settings/config_writer.h"
#include "settings/setting_table.h"
#include "ui/control_menu.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/text_output.h"
#include "ui/value_editor.h"

static bool saveFailed = false;

void ForgetFailedSaves() {
  saveFailed = false;
}

// What S or the exit printed (the writer's error, the apply's messages, the
// register dump) stays on the screen until a key, with one line under it.
// A key that gives two codes is taken whole, so that its second code does
// not act in the menu: the second one is waiting at once. Keys from a file
// are all meant for the menu and its questions: nothing waits for one.
static void KeepShownText(const char* line) {
  if (TakeShownText() == 0 || KeysFromConsole() == 0) return;
  int16_t row;
  int16_t column;
  ReadCursorPosition(&row, &column);
  if (column != 0 && row < kLastScreenRow) ++row;
  WriteTextAt(row, 0, line, kAttrYellow);
  if (ReadKey() == 0 && KeyWaiting() != 0) ReadKey();
}

// 0 once the card is held; else 1, with the line.
static uint16_t HoldCardOrSayBusy() {
  if (WaitForCard() == 0) return 0;
  ReportBusyCard();
  return 1;
}

// The file as it is now in place of the menu's values. The ports stay the
// run's own: their blocks are the ones claimed.
static void ReloadSettings() {
  uint16_t sbPort = SBAddr;
  uint16_t wssPort = settings.SSAddr;
  LoadSettings(&settings);
  SBAddr = sbPort;
  settings.SSAddr = wssPort;
  savedSettings = settings;
  BuildControlMenu();
  NoteConfigFile();
}

// With the card held, where the file changed since the menu read it: the
// user's choice, asked with the card let go, as an answer may be long in
// coming. reload: the file's settings replaced the menu's. Gives 1 when the
// card could not be had again.
static uint16_t ChooseWhenChanged(bool* reload) {
  *reload = false;
  if (ConfigFileChanged() == 0) return 0;
  UnlockCard();
  *reload = ConfirmOverwrite() == 0;
  if (HoldCardOrSayBusy() != 0) return 1;
  if (*reload) {
    ReloadSettings();
    PrintText(
        "\r\nThe menu's edits are dropped: it shows the settings file as it "
        "is now.\n\r");
  } else {
    NoteConfigFile();  // the file that the user chose to replace
  }
  return 0;
}

// S, and Y at the exit: 1 when the card was busy, and nothing was done.
static uint16_t SaveAndApply() {
  bool reload;
  if (HoldCardOrSayBusy() != 0 || ChooseWhenChanged(&reload) != 0) return 1;
  if (!reload) {
    saveFailed = SaveSettings(&settings) != 0;
    if (!saveFailed) NoteConfigFile();
  }
  ApplySettings(&settings, SBAddr, debugMode);
  UnlockCard();
  return 0;
}

// Without edits of the menu's own, the card gets what the file holds now.
static uint16_t ApplyTheFile() {
  if (HoldCardOrSayBusy() != 0) return 1;
  if (ConfigFileChanged() != 0) ReloadSettings();
  ApplySettings(&settings, SBAddr, debugMode);
  UnlockCard();
  return 0;
}

// A save that failed takes no snapshot: the edits stay unsaved, and X asks
// about them again.
void SaveFromMenu() {
  TakeShownText();
  if (SaveAndApply() != 0) {
    saveFailed = true;
  } else if (!saveFailed) {
    savedSettings = settings;
  }
  KeepShownText("Press any key to return to the menu.");
}

int ExitMenu() {
  bool save = false;
  if (SettingsChanged(&settings, &savedSettings)) {
    save = ConfirmSave() != 0;
    if (!save) settings = savedSettings;
  }
  TakeShownText();
  uint16_t busy = save ? SaveAndApply() : ApplyTheFile();
  if (busy != 0 && save) {
    KeepShownText("Press any key to return to the menu.");
    return kStayInMenu;
  }
  KeepShownText("Press any key to leave the menu.");
  return saveFailed || busy != 0 ? kFailedStatus : kDoneStatus;
}
