// The card's hardware volume control, on codec register 41.
#ifndef HW_HARDWARE_VOLUME_H_
#define HW_HARDWARE_VOLUME_H_

#include <stdint.h>

#include "settings/mixer_settings.h"

// Sets register 41 up for the control; only SSAddr is used.
void EnableHardwareVolume(const MixerSettings* source);
// The control's position as a master level, 0 to 7.
uint16_t ReadHardwareVolume(const MixerSettings* source);

#endif  // HW_HARDWARE_VOLUME_H_
