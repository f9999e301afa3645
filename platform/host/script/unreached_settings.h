// The notes of --set on settings that it saved but that an apply does not
// write: one line on stderr for each, naming what the card lacks.
#ifndef PLATFORM_HOST_SCRIPT_UNREACHED_SETTINGS_H_
#define PLATFORM_HOST_SCRIPT_UNREACHED_SETTINGS_H_

#include <stddef.h>

#include "settings/mixer_settings.h"
#include "settings/setting_table.h"

// Room for the note on one setting.
constexpr size_t kUnreachedNoteCapacity = 160;

// The note on row under s, "Bass is saved; the tone chip is off
// (xcToneCircuit=0)", without the program's name or a line end; false,
// with note empty, when an apply writes the setting, when the setting is
// the switch that the user turned off (0), or when it is a name.
bool DescribeUnreachedSetting(const SettingRow& row, const MixerSettings* s,
                              char* note, size_t capacity);

#endif  // PLATFORM_HOST_SCRIPT_UNREACHED_SETTINGS_H_
