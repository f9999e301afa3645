// The interactive way: draw the whole menu, wait for one key, act on it.
// Edits stay in memory; the card and the file see the settings on S and
// once more on X.
#include "driver/menu_loop.h"

#include "driver/options.h"
#include "hw/ports.h"
#include "mixer/apply_settings.h"
#include "settings/config_writer.h"
#include "ui/control_menu.h"
#include "ui/live_volume.h"
#include "ui/screen.h"
#include "ui/text_output.h"
#include "ui/value_editor.h"

using S = MixerSettings;

// Every field that the menu can change, and the outputs and inputs whose
// level they set; the master mute is the one 8-bit field among them.
static uint16_t S::*const kComparedFields[] = {
    &S::MasterVolume, &S::WaveVolume,     &S::Opl3Volume,     &S::Aux1Volume,
    &S::DDDVolume,    &S::LineinVolume,   &S::MicinVolume,    &S::Mpu401Volume,
    &S::VidVolume,    &S::xctl0Func,      &S::xctl0Status,    &S::xctl1Func,
    &S::xctl1Status,  &S::I2S0Volume,     &S::I2S1Volume,     &S::I2S0Mode,
    &S::I2S1Mode,     &S::I2S0SampleRate, &S::I2S1SampleRate, &S::Bass,
    &S::Treble,
};

uint16_t SettingsChanged(const MixerSettings* now, const MixerSettings* saved) {
  for (uint16_t S::*field : kComparedFields) {
    if (now->*field != saved->*field) return 1;
  }
  return now->MasterMute != saved->MasterMute ? 1 : 0;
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
  WriteTextAt(originRow, originCol - 2, "DOS Mixer Setup Utility Version 9.03",
              kAttrYellow);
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
}

// The slot number that key stands for, 1 to 15, or 0 for none.
static uint16_t MenuIndexOfKey(uint8_t key) {
  if (key >= '1' && key <= '9') return key - '0';
  if (key >= 'A' && key <= 'F') return key - 'A' + 10;
  if (key >= 'a' && key <= 'f') return key - 'a' + 10;
  return 0;
}

// The card is held from the save to the end of the apply, so that another
// run's file and card are never half this one's.
static void SaveAndApply() {
  LockCard();
  SaveSettings(&settings);
  ApplySettings(&settings, SBAddr, debugMode);
  UnlockCard();
  savedSettings = settings;
}

static int ExitMenu() {
  bool save = false;
  if (SettingsChanged(&settings, &savedSettings)) {
    save = ConfirmSave() != 0;
    if (!save) settings = savedSettings;
  }
  LockCard();
  if (save) SaveSettings(&settings);
  ApplySettings(&settings, SBAddr, debugMode);
  UnlockCard();
  return 0;
}

int RunMenuLoop() {
  for (;;) {
    DrawMenu();
    if (HardwareVolumeShown()) {
      do {
        ShowHardwareVolume();
      } while (KeyWaiting() == 0);
    }
    uint8_t key = ReadKey();
    if (key == 'S' || key == 's') {
      SaveAndApply();
      continue;
    }
    if (key == 'X' || key == 'x') return ExitMenu();
    uint16_t index = MenuIndexOfKey(key);
    if (index == 0) continue;
    if (index == 1 && settings.AnalogVolumeFunc == 1) continue;
    EditControl(index);
  }
}
