// Writing a whole settings record to the card, in a fixed order.
#ifndef MIXER_APPLY_SETTINGS_H_
#define MIXER_APPLY_SETTINGS_H_

#include <stdint.h>

#include "settings/mixer_settings.h"

// 1 until the tone chip's power-on set has been sent (or found no codec).
extern uint16_t toneInitPending;

// Writes the mixer, then the codec (when SSAddr is set), then the tone chip;
// verbose adds the notes and the register dump. Gives 0 when every step
// went through, 1 when one printed an error: no Sound Blaster port, a
// failed read-back, a codec that was not ready, or none that answered.
uint16_t ApplySettings(const MixerSettings* source, uint16_t sbPort,
                       uint16_t verbose);

// Sets register 41 up for the volume control (EnableHardwareVolume) where
// the settings put the control in use: AnalogVolumeFunc=1 with a WSS port,
// as the gates say. Every way that writes the card does it first.
void SetUpVolumeControl(const MixerSettings* source);

#endif  // MIXER_APPLY_SETTINGS_H_
