// Placeholder until this unit lands.
#include "hw/codec_access.h"
uint16_t ReadCodecRegister(uint16_t, uint16_t) { return 0xFFFF; }
void WriteCodecRegister(uint16_t, uint16_t, uint16_t) {}
uint16_t WaitCodecReady(uint16_t) { return 0; }
uint16_t ReadCodecRegisterWhenReady(uint16_t, uint16_t) { return 0; }
void WriteCodecRegisterWhenReady(uint16_t, uint16_t, uint16_t) {}
