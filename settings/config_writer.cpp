// Placeholder until this unit lands.
#include "settings/config_writer.h"
uint16_t SaveSettings(const MixerSettings*) { return 1; }
