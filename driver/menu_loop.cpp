// Placeholder until this unit lands.
#include "driver/menu_loop.h"
int RunMenuLoop() { return 0; }
uint16_t SettingsChanged(const MixerSettings*, const MixerSettings*) { return 0; }
