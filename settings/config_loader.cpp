// Placeholder until this unit lands.
#include "settings/config_loader.h"
char configPath[kConfigPathCapacity];
void LocateConfigFile(const char*) {}
uint16_t LoadSettings(MixerSettings*) { return 0; }
