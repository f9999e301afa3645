// The hardware volume control on codec register 41.
#include "hw/hardware_volume.h"

#include "hw/codec_access.h"
#include "hw/codec_regs.h"

void EnableHardwareVolume(const MixerSettings* source) {
  uint16_t value = ReadCodecRegister(source->SSAddr, kCodecHwVolume);
  // Bits 12-8, where the control's position shows, pass through unchanged: 0x0C04 becomes 0x2C1B.
  value = (value & kHwVolumeSetupKeep) | kHwVolumeSetupBits;
  WriteCodecRegister(source->SSAddr, kCodecHwVolume, value);
}

uint16_t ReadHardwareVolume(const MixerSettings* source) {
  uint16_t value = ReadCodecRegister(source->SSAddr, kCodecHwVolume);
  uint16_t position = (value & kHwVolumePosition) >> kHwVolumePositionShift;
  // Position 0 is the loudest, so the scale is turned round: 0x0C00 holds position 3 and gives
  // level 4.
  return kHwVolumeQuietest - position;
}
