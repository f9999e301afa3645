// Placeholder until this unit lands.
#include "mixer/register_dump.h"
void DumpCodecRegisters(uint16_t) {}
void DumpSbMixerRegisters(uint16_t) {}
