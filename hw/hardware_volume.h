// The card's hardware volume control, on codec register 41.
#ifndef HW_HARDWARE_VOLUME_H_
#define HW_HARDWARE_VOLUME_H_

#include <stdint.h>

#include "hw/codec_regs.h"
#include "settings/mixer_settings.h"

// What the set-up does to register 41: the bits of kHwVolumeSetupKeep stay
// as read, the others become those of kHwVolumeSetupBits.
constexpr uint16_t kHwVolumeSetupKeep =
    static_cast<uint16_t>(~(kHwVolumeSetupMask | kHwVolumeEnable));
constexpr uint16_t kHwVolumeSetupBits = kHwVolumeSetup | kHwVolumeEnable;

// Sets register 41 up for the control; only SSAddr is used.
void EnableHardwareVolume(const MixerSettings* source);
// The control's position as a master level, 0 to 7.
uint16_t ReadHardwareVolume(const MixerSettings* source);

#endif  // HW_HARDWARE_VOLUME_H_
