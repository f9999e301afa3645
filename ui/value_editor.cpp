// Placeholder until this unit lands.
#include "ui/value_editor.h"
void EditControl(uint16_t) {}
int16_t PromptValue(const char*, const char*, int16_t current, int16_t) { return current; }
uint16_t ConfirmSave() { return 0; }
