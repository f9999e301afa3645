// Placeholder until this unit lands.
#include "hw/tone_bus.h"
void WriteToneRegister(uint16_t, uint16_t, uint16_t) {}
