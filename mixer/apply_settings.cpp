// Placeholder until this unit lands.
#include "mixer/apply_settings.h"
uint16_t toneInitPending = 1;
void ApplySettings(const MixerSettings*, uint16_t, uint16_t) {}
