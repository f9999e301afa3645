// Placeholder until this unit lands.
#include "hw/hardware_volume.h"
void EnableHardwareVolume(const MixerSettings*) {}
uint16_t ReadHardwareVolume(const MixerSettings*) { return 0; }
