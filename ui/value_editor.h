// Asking for one control's new value, and the yes/no save question.
#ifndef UI_VALUE_EDITOR_H_
#define UI_VALUE_EDITOR_H_

#include <stdint.h>

// Edits the control in slot index, if that slot is listed.
void EditControl(uint16_t index);
// Shows the heading and the prompt below the menu; gives the reply when it
// lies in 0 to maximum, else current.
int16_t PromptValue(const char* heading, const char* prompt, int16_t current,
                    int16_t maximum);
// The row of the editor's prompt line under the menu as now drawn: the
// last row that the menu's screen uses.
int16_t PromptLineRow();
// 1 for Y, 0 for N; every other key is ignored.
uint16_t ConfirmSave();
// The settings file changed under the menu: one line says so, one asks. 1
// for O (overwrite it with the menu's values), 0 for R (reload it); every
// other key is ignored.
uint16_t ConfirmOverwrite();

#endif  // UI_VALUE_EDITOR_H_
