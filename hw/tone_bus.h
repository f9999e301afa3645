// The tone chip's two-wire bus on bits 0 (clock) and 1 (data) of codec
// register 1.
#ifndef HW_TONE_BUS_H_
#define HW_TONE_BUS_H_

#include <stdint.h>

// Sends the low 8 bits of reg and value in one 84-step frame.
void WriteToneRegister(uint16_t base, uint16_t reg, uint16_t value);

#endif  // HW_TONE_BUS_H_
