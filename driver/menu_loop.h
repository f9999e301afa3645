// The interactive menu loop.
#ifndef DRIVER_MENU_LOOP_H_
#define DRIVER_MENU_LOOP_H_

#include <stdint.h>

// Draws the menu and handles keys until X; gives the exit status: 0, or 1
// when a save that was asked for failed and no later one went through, or
// when the exit could not give the settings to a busy card.
int RunMenuLoop();

#endif  // DRIVER_MENU_LOOP_H_
