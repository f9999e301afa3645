// The menu of the controls that the configuration enables.
#ifndef UI_CONTROL_MENU_H_
#define UI_CONTROL_MENU_H_

#include <stdint.h>

enum ControlKind : uint16_t {
  KindMasterVolume = 256,
  KindWaveVolume = 257,
  KindOpl3Volume = 258,
  KindAux1Volume = 259,
  KindLineinVolume = 260,
  KindMicinVolume = 261,
  KindMpu401Volume = 262,
  KindI2S0Volume = 263,
  KindI2S1Volume = 264,
  KindXctl0Status = 265,
  KindXctl1Status = 266,
  KindDDDVolume = 267,
  KindMasterMute = 268,
  KindBass = 269,
  KindTreble = 270,
  KindVidVolume = 271,
};

constexpr uint16_t kMenuSlots = 16;
constexpr uint16_t kLabelCapacity = 60;

struct ControlSlot {
  uint16_t present;
  char label[kLabelCapacity];
  uint16_t kind;
};

extern ControlSlot ControlMenu[kMenuSlots];

// Lists the enabled controls from slot 1 on.
void BuildControlMenu();
// Draws one listed slot with its current value.
void ShowMenuLine(int16_t row, int16_t column, int16_t slot);

#endif  // UI_CONTROL_MENU_H_
