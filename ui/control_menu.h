// The menu of the controls that the configuration enables.
#ifndef UI_CONTROL_MENU_H_
#define UI_CONTROL_MENU_H_

#include <stdint.h>

constexpr uint16_t kMenuSlots = 16;
constexpr uint16_t kLabelCapacity = 60;

struct ControlSlot {
  uint16_t present;
  char label[kLabelCapacity];
  uint16_t kind;  // a ControlKind (control_kinds.h)
};

extern ControlSlot ControlMenu[kMenuSlots];

// Lists the enabled controls from slot 1 on.
void BuildControlMenu();
// Draws one listed slot with its current value.
void ShowMenuLine(int16_t row, int16_t column, int16_t slot);

#endif  // UI_CONTROL_MENU_H_
