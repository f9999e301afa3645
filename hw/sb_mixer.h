// The Sound Blaster mixer's registers, one byte each, behind the index and
// data ports above the Sound Blaster base port.
#ifndef HW_SB_MIXER_H_
#define HW_SB_MIXER_H_

#include <stdint.h>

// Selects index, then writes the low 8 bits of value to it.
void WriteSbMixer(uint16_t sbPort, uint8_t index, uint16_t value);
// Selects index, then reads it: 0 to 255.
uint16_t ReadSbMixer(uint16_t sbPort, uint8_t index);
// Reads the register that the last access selected, without selecting.
uint16_t ReadSelectedSbMixer(uint16_t sbPort);

// True when read is what the card gives back for written at the WAVE
// register: the byte itself, or the byte with bits 0 and 4 changed by a
// difference of exactly 17 either way, as some cards answer.
bool SbReadBackMatches(uint16_t written, uint16_t read);

#endif  // HW_SB_MIXER_H_
