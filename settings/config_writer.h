// Writing the settings back to dosmixer.cfg.
#ifndef SETTINGS_CONFIG_WRITER_H_
#define SETTINGS_CONFIG_WRITER_H_

#include <stdint.h>

#include "settings/mixer_settings.h"

// Rewrites configPath whole from the record, SBAddr and the names. The old
// file is replaced only by a completely written new one. Gives 0 when
// written, 1 (with a one-line message) when not.
uint16_t SaveSettings(const MixerSettings* source);

#endif  // SETTINGS_CONFIG_WRITER_H_
