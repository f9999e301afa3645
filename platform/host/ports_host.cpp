// The port primitives on Linux. (Placeholder: every port reads as nothing.)
#include "hw/ports.h"

uint16_t PortInByte(uint16_t) { return 0xFF; }
void PortOutByte(uint16_t, uint16_t) {}
uint16_t PortInWord(uint16_t) { return 0xFFFF; }
void PortOutWord(uint16_t, uint16_t) {}
