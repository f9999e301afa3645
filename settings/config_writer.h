// Writing the settings back to dosmixer.cfg.
#ifndef SETTINGS_CONFIG_WRITER_H_
#define SETTINGS_CONFIG_WRITER_H_

#include <stdint.h>

#include "settings/mixer_settings.h"
#include "settings/setting_table.h"

// Room for the longest line of a row, its line feed and terminator.
constexpr uint16_t kSettingLineCapacity = 128;

// The line that row stands for in the file, "Key=value\n", from the record,
// SBAddr and the names.
void FormatSettingLine(const SettingRow& row, const MixerSettings* source,
                       char* line);

// Receives the file's text piece by piece, line feeds as "\n"; gives 0 to go
// on, anything else to stop.
typedef int (*SettingsTextSink)(void* sink, const char* text);
// Hands the whole text of the file, in order, to put. Gives 0 when put took
// every piece, 1 when it stopped.
uint16_t EmitSettingsText(const MixerSettings* source, SettingsTextSink put,
                          void* sink);

// Rewrites configPath whole from the record, SBAddr and the names. The old
// file is replaced only by a completely written new one. Gives 0 when
// written, 1 (with a one-line message) when not.
uint16_t SaveSettings(const MixerSettings* source);

#endif  // SETTINGS_CONFIG_WRITER_H_
