// Placeholder until this unit lands.
#include "ui/control_menu.h"
ControlSlot ControlMenu[kMenuSlots];
void BuildControlMenu() {}
void ShowMenuLine(int16_t, int16_t, int16_t) {}
