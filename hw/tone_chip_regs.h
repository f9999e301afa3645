// The tone chip: seven byte registers, numbered 64 to 70, reached only by
// frames on its two-wire bus (hw/tone_bus.h). It answers nothing, so what
// it holds is known only from what was sent.
#ifndef HW_TONE_CHIP_REGS_H_
#define HW_TONE_CHIP_REGS_H_

#include <stdint.h>

constexpr uint8_t kToneFirstRegister = 64;
constexpr uint8_t kToneRegisterCount = 7;  // 64 to 70

// The power-on value of each register, from kToneFirstRegister on. Only
// bass and treble change after power-on.
inline constexpr uint8_t kTonePowerOnValues[kToneRegisterCount] = {0, 0, 6, 6,
                                                                   0, 0, 5};

// Registers, by number.
constexpr uint8_t kToneBass = 66;      // bass level
constexpr uint8_t kToneTreble = 67;    // treble level
constexpr uint8_t kToneLevelMax = 12;  // bass and treble: 0 to 12

#endif  // HW_TONE_CHIP_REGS_H_
