// The WSS codec: an index port and a 16-bit data port above the WSS base
// port, and 64 indexed 16-bit registers behind them.
#ifndef HW_CODEC_REGS_H_
#define HW_CODEC_REGS_H_

#include <stdint.h>

// Ports, relative to the WSS base port.
constexpr uint16_t kCodecIndexPort = 0;     // register index and ready flag
constexpr uint8_t kCodecIndexMask = 0x3F;   // bits 5-0: the register index
constexpr uint8_t kCodecIndexKeep = 0xC0;   // bits 7-6: kept by waiting access
constexpr uint8_t kCodecIndexReady = 0x80;  // bit 7: the codec takes accesses
constexpr uint16_t kCodecDataLow = 2;   // bits 7-0, or all 16 bits as a word
constexpr uint16_t kCodecDataHigh = 3;  // bits 15-8

constexpr uint16_t kCodecRegisterCount = 64;  // indices 0 to 63
// Reads of the index port before a waiting access gives up.
constexpr uint16_t kCodecReadyPolls = 1024;

// A stereo attenuation word: two attenuations, 0 loudest.
constexpr uint16_t kCodecLevelLeftShift = 8;   // bits 12-8: the left one
constexpr uint16_t kCodecLevelRightShift = 0;  // bits 4-0: the right one
constexpr uint16_t kCodecLevelMask = 0x1F;     // one, once shifted down
constexpr uint16_t kCodecLevelMute = 0x8080;   // bits 15 and 7: both muted

// Registers, by index.
constexpr uint16_t kCodecXctl = 1;  // external control outputs, tone-chip bus
constexpr uint16_t kXctl1State = 0x0001;  // bit 0: XCTL1, also the bus clock
constexpr uint16_t kXctl0State = 0x0002;  // bit 1: XCTL0, also the bus data
constexpr uint16_t kToneBusClock = 0x0001;
constexpr uint16_t kToneBusData = 0x0002;
constexpr uint16_t kToneBusKeep = 0xFFFC;  // bits 15-2, carried by a frame
constexpr uint16_t kToneBusIdle = 0x0003;  // both lines high: a frame's end
constexpr uint8_t kXctlEnableHigh = 0x01;  // bit 8, as bit 0 of the high byte

constexpr uint16_t kCodecI2s1Level = 6;     // I2S input 1 attenuation
constexpr uint16_t kCodecI2s0Level = 7;     // I2S input 0 attenuation
constexpr uint16_t kCodecMpu401Level = 16;  // MPU401 attenuation
constexpr uint16_t kCodecVideoLevel = 17;   // video input attenuation

constexpr uint16_t kCodecSetup = 32;         // XCTL enable and I2S formats
constexpr uint16_t kSetupI2s0Mode = 0x0003;  // bits 1-0: I2S input 0 format
constexpr uint16_t kSetupI2s1Mode = 0x000C;  // bits 3-2: I2S input 1 format
constexpr uint16_t kSetupI2s1Shift = 2;
constexpr uint16_t kSetupXctlEnable = 0x00F0;  // bits 7-4: XCTL outputs on

constexpr uint16_t kCodecI2s1Rate = 35;  // I2S input 1 sample rate, Hz
constexpr uint16_t kCodecI2s0Rate = 36;  // I2S input 0 sample rate, Hz

constexpr uint16_t kCodec3d = 39;      // 3D effect level
constexpr uint16_t k3dLevel = 0x0700;  // bits 10-8: the level 0 to 7
constexpr uint16_t k3dLevelShift = 8;
constexpr uint16_t k3dClear = 0x1F00;  // bits 12-8, rewritten on every apply
constexpr uint16_t k3dOff = 0x1000;    // bit 12: effect off at level 0

constexpr uint16_t kCodecHwVolume = 41;      // hardware volume control
constexpr uint16_t kHwVolumeSetup = 0x001B;  // bits 4-0 for the control
constexpr uint16_t kHwVolumeSetupMask = 0x001F;
// Bits 12-8 follow the control, 0 the loudest; only the top three count,
// as a position of 0 to 7.
constexpr uint16_t kHwVolumePosition = 0x1C00;  // bits 12-10: the position
constexpr uint16_t kHwVolumePositionShift = 10;
constexpr uint16_t kHwVolumeQuietest = 7;     // the highest position
constexpr uint16_t kHwVolumeEnable = 0x2000;  // bit 13: the control drives

constexpr uint16_t kCodec3dExtra = 44;      // 3D effect switch
constexpr uint16_t k3dExtraOff = 0x0040;    // bit 6: effect off at level 0
constexpr uint16_t k3dExtraClear = 0x00C0;  // bits 7-6, rewritten

#endif  // HW_CODEC_REGS_H_
