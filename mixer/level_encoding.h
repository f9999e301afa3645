// Volume, balance and mute into register values. 16-bit unsigned arithmetic
// throughout, wrapping.
#ifndef MIXER_LEVEL_ENCODING_H_
#define MIXER_LEVEL_ENCODING_H_

#include <stdint.h>

// A balance: 0 gives the left channel alone, 8 both alike, 16 the right
// channel alone. The encoders take any value; above 16 acts as 8.
constexpr uint16_t kBalanceCentre = 8;
constexpr uint16_t kBalanceRightOnly = 16;

// A Sound Blaster mixer stereo byte (bits 8-15 always 0).
uint16_t EncodeSbLevel(uint16_t volume, uint16_t balance, uint8_t mute);
// A codec stereo attenuation word.
uint16_t EncodeCodecLevel(uint16_t volume, uint16_t balance, uint8_t mute);

#endif  // MIXER_LEVEL_ENCODING_H_
