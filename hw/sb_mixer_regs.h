// The Sound Blaster compatible mixer: an index port and a data port above
// the Sound Blaster base port, byte-wide, one byte per register.
#ifndef HW_SB_MIXER_REGS_H_
#define HW_SB_MIXER_REGS_H_

#include <stdint.h>

// Ports, relative to the Sound Blaster base port.
constexpr uint16_t kSbMixerIndexPort = 4;  // selects a mixer register
constexpr uint16_t kSbMixerDataPort = 5;   // the selected register's byte

constexpr uint16_t kSbMixerRegisterCount = 256;  // indices 0x00 to 0xFF

// A stereo level byte: two levels of 0 to 7.
constexpr uint8_t kSbLevelLeftShift = 5;   // bits 7-5: the left level
constexpr uint8_t kSbLevelRightShift = 1;  // bits 3-1: the right level
constexpr uint8_t kSbLevelMask = 0x07;     // one level, once shifted down

// Registers, by index.
constexpr uint8_t kMixerWave = 0x04;  // WAVE level, read back to find the card

constexpr uint8_t kMixerMic = 0x0A;       // MIC-IN level, in bits 2-1
constexpr uint8_t kMixerMicKeep = 0xF8;   // bits 7-3 belong to the card
constexpr uint8_t kMixerMicLevel = 0x06;  // the level, two bits

constexpr uint8_t kMixerMaster = 0x22;  // master output level
constexpr uint8_t kMixerOpl3 = 0x26;    // FM synthesizer level
constexpr uint8_t kMixerCd = 0x28;      // CD input level
constexpr uint8_t kMixerLine = 0x2E;    // LINE-IN level

#endif  // HW_SB_MIXER_REGS_H_
