// The hardware volume control on codec register 41.
#include "hw/hardware_volume.h"

#include "hw/codec_access.h"
#include "hw/codec_regs.h"

// The highest reading of the position field, the quietest.
static const uint16_t kPositionQuietest = 31;
// Four readings of the position make one master level.
static const uint16_t kPositionsPerLevel = 4;

void EnableHardwareVolume(const MixerSettings* source) {
  uint16_t value = ReadCodecRegister(source->SSAddr, kCodecHwVolume);
  value = (value & ~kHwVolumeSetupMask) | kHwVolumeSetup | kHwVolumeEnable;
  WriteCodecRegister(source->SSAddr, kCodecHwVolume, value);
}

uint16_t ReadHardwareVolume(const MixerSettings* source) {
  uint16_t value = ReadCodecRegister(source->SSAddr, kCodecHwVolume);
  uint16_t position = (value & kHwVolumePosition) >> kHwVolumePositionShift;
  return (kPositionQuietest - position) / kPositionsPerLevel;
}
