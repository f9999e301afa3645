// Loading dosmixer.cfg, and system.ini for the WSS port.
#ifndef SETTINGS_CONFIG_LOADER_H_
#define SETTINGS_CONFIG_LOADER_H_

#include <stdint.h>

#include "settings/config_path.h"
#include "settings/mixer_settings.h"

// The Windows driver's settings, in the current directory.
constexpr const char kSystemIniName[] = "system.ini";

// 1 when configPath names a file that opens for reading, else 0.
uint16_t ConfigFileReadable();
// Fills the record, SBAddr and the names from configPath, with the defaults
// for what the file lacks; SSAddr from system.ini when still 0. Gives 0.
uint16_t LoadSettings(MixerSettings* target);
// The load's last step: SSAddr from system.ini when it is still 0.
void LoadSystemIniPort(MixerSettings* target);

#endif  // SETTINGS_CONFIG_LOADER_H_
