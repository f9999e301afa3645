// Placeholder until this unit lands.
#include "mixer/level_encoding.h"
uint16_t EncodeSbLevel(uint16_t, uint16_t, uint8_t) { return 0; }
uint16_t EncodeCodecLevel(uint16_t, uint16_t, uint8_t) { return 0; }
