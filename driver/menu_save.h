// What the menu's S and X do with the settings file and the card.
#ifndef DRIVER_MENU_SAVE_H_
#define DRIVER_MENU_SAVE_H_

// ExitMenu's word that the menu goes on.
constexpr int kStayInMenu = -1;

// At the start of the menu: no save has failed yet.
void ForgetFailedSaves();
// S: saves the settings and writes them to the card; what it printed stays
// on the screen until a key.
void SaveFromMenu();
// X: asks about unsaved edits, then saves or drops them and writes the card
// once more. Gives the run's exit status, or kStayInMenu when the edits
// could not be saved because another program held the card.
int ExitMenu();

#endif  // DRIVER_MENU_SAVE_H_
