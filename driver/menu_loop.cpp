// The interactive way: draw the whole menu, wait for one key, act on it.
// Edits stay in memory; the card and the file see the settings on S and
// once more on X (menu_save.cpp).
#include "driver/menu_loop.h"

#include "base/clib.h"
#include "driver/banner.h"
#include "driver/menu_save.h"
#include "driver/options.h"
#include "settings/mixer_settings.h"
#include "ui/control_menu.h"
#include "ui/keys.h"
#include "ui/live_volume.h"
#include "ui/screen.h"
#include "ui/text_output.h"
#include "ui/value_editor.h"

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

// What a key does in the menu, given the slot that it names; gives
// kStayInMenu, or the run's exit status.
typedef int (*MenuAction)(uint16_t slot);

static int SaveAction(uint16_t) {
  SaveFromMenu();
  return kStayInMenu;
}

static int ExitAction(uint16_t) {
  return ExitMenu();
}

// The master volume (slot 1) is the hardware control's while it drives it.
static int EditAction(uint16_t slot) {
  if (slot != 1 || settings.AnalogVolumeFunc != 1) EditControl(slot);
  return kStayInMenu;
}

// The keys from first to last, and the slot that first names (the next key
// the next slot). Every other key does nothing.
struct MenuBinding {
  uint8_t first;
  uint8_t last;
  uint8_t slot;
  MenuAction action;
};

static const MenuBinding kMenuBindings[] = {
    {'S', 'S', 0, SaveAction},  {'s', 's', 0, SaveAction},
    {'X', 'X', 0, ExitAction},  {'x', 'x', 0, ExitAction},
    {'1', '9', 1, EditAction},  {'A', 'F', 10, EditAction},
    {'a', 'f', 10, EditAction},
};

static int ActOnKey(uint8_t key) {
  for (const MenuBinding& binding : kMenuBindings) {
    if (key < binding.first || key > binding.last) continue;
    return binding.action(
        static_cast<uint16_t>(binding.slot + key - binding.first));
  }
  return kStayInMenu;
}

int RunMenuLoop() {
  ForgetFailedSaves();
  for (;;) {
    DrawMenu();
    if (HardwareVolumeShown()) {
      do {
        ShowHardwareVolume();
      } while (KeyWaiting() == 0);
    }
    int status = ActOnKey(ReadKey());
    if (status != kStayInMenu) return status;
  }
}
