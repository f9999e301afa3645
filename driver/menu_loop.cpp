// The interactive way: draw the whole menu, wait for one key, act on it.
// Edits stay in memory; the card and the file see the settings on S and
// once more on X.
#include "driver/menu_loop.h"

#include "base/clib.h"
#include "driver/banner.h"
#include "driver/exit_status.h"
#include "driver/options.h"
#include "hw/ports.h"
#include "mixer/apply_settings.h"
#include "settings/config_writer.h"
#include "settings/setting_table.h"
#include "ui/control_menu.h"
#include "ui/live_volume.h"
#include "ui/screen.h"
#include "ui/text_output.h"
#include "ui/value_editor.h"

uint16_t SettingsChanged(const MixerSettings* now, const MixerSettings* saved) {
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    const SettingRow& row = kSettingRows[i];
    if (row.compared != 0 &&
        ReadSettingNumber(row, now) != ReadSettingNumber(row, saved)) {
      return 1;
    }
  }
  return 0;
}

static uint16_t CountListedSlots() {
  uint16_t count = 0;
  for (uint16_t slot = 0; slot < kMenuSlots; ++slot) {
    if (ControlMenu[slot].present == 1) ++count;
  }
  return count;
}

static void DrawMenu() {
  ClearScreen();
  WriteTextAt(originRow, originCol - 2, kBanner, kAttrYellow);
  WriteTextAt(originRow + 1, originCol - 2, "for Quillon Brimtone 80QR Adapter",
              kAttrYellow);
  int16_t row = originRow + 3;
  for (int16_t slot = 0; slot < static_cast<int16_t>(kMenuSlots); ++slot) {
    if (ControlMenu[slot].present != 1) continue;
    ShowMenuLine(row++, originCol, slot);
  }
  int16_t listed = static_cast<int16_t>(CountListedSlots());
  WriteTextAt(originRow + 3 + listed, originCol, "S. Save changes now",
              kAttrBrightWhite);
  WriteTextAt(originRow + 4 + listed, originCol, "X. Exit", kAttrBrightWhite);
  WriteTextAt(originRow + 6 + listed, originCol,
              "Enter the index: ", kAttrBrightWhite);
  promptRowOffset = 6 + listed;
  ReserveScreenRows(PromptLineRow() + 1);
}

// The slot number that key stands for, 1 to 15, or 0 for none.
static uint16_t MenuIndexOfKey(uint8_t key) {
  if (key >= '1' && key <= '9') return key - '0';
  if (key >= 'A' && key <= 'F') return key - 'A' + 10;
  if (key >= 'a' && key <= 'f') return key - 'a' + 10;
  return 0;
}

static bool saveFailed = false;

// The card is held from the save to the end of the apply, so that a run
// that loads the file meanwhile (/AUTO, a start) reads all of one file and
// another run's card is never half this one's. A card that another program
// holds for longer than the wait does not keep the file from being written,
// since the file needs no card: then only the apply is left out, with one
// line. Gives 1 when the card could not be had.
static uint16_t SaveThenApply(bool save) {
  bool held = WaitForCard() == 0;
  if (save) saveFailed = SaveSettings(&settings) != 0;
  if (!held) {
    ReportBusyCard();
    return 1;
  }
  ApplySettings(&settings, SBAddr, debugMode);
  UnlockCard();
  return 0;
}

// What S or the exit printed (the writer's error, the apply's messages, the
// register dump) stays on the screen until a key, with one line under it.
// A key that gives two codes is taken whole, so that its second code does
// not act in the menu: the second one is waiting at once.
static void KeepShownText(const char* line) {
  if (TakeShownText() == 0) return;
  int16_t row;
  int16_t column;
  ReadCursorPosition(&row, &column);
  if (column != 0 && row < kLastScreenRow) ++row;
  WriteTextAt(row, 0, line, kAttrYellow);
  if (ReadKey() == 0 && KeyWaiting() != 0) ReadKey();
}

// A save that failed takes no snapshot: the edits stay unsaved, and X asks
// about them again. A busy card leaves the edits saved, for the next apply.
static void SaveFromMenu() {
  TakeShownText();
  SaveThenApply(true);
  if (!saveFailed) savedSettings = settings;
  KeepShownText("Press any key to return to the menu.");
}

static int ExitMenu() {
  bool save = false;
  if (SettingsChanged(&settings, &savedSettings)) {
    save = ConfirmSave() != 0;
    if (!save) settings = savedSettings;
  }
  TakeShownText();
  uint16_t busy = SaveThenApply(save);
  KeepShownText("Press any key to leave the menu.");
  return saveFailed || busy != 0 ? kFailedStatus : 0;
}

int RunMenuLoop() {
  saveFailed = false;
  for (;;) {
    DrawMenu();
    if (HardwareVolumeShown()) {
      do {
        ShowHardwareVolume();
      } while (KeyWaiting() == 0);
    }
    uint8_t key = ReadKey();
    if (key == 'S' || key == 's') {
      SaveFromMenu();
      continue;
    }
    if (key == 'X' || key == 'x') return ExitMenu();
    uint16_t index = MenuIndexOfKey(key);
    if (index == 0) continue;
    if (index == 1 && settings.AnalogVolumeFunc == 1) continue;
    EditControl(index);
  }
}
