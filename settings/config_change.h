// Whether the settings file changed under the menu since this run read or
// saved it: another program (a script's --set from a key binding) may
// save it meanwhile. Each target binds its own implementation; on DOS no
// other program runs beside this one, and the file never changes under it.
#ifndef SETTINGS_CONFIG_CHANGE_H_
#define SETTINGS_CONFIG_CHANGE_H_

#include <stdint.h>

// Takes the file at configPath as it stands now (which file it is, and what
// it holds, or that there is none) as the one that this run holds.
void NoteConfigFile();
// 1 when configPath now names another file, other content, or a file where
// there was none or none where there was one, than the one noted; 0 when
// not, or when nothing was noted yet under that name.
uint16_t ConfigFileChanged();

#endif  // SETTINGS_CONFIG_CHANGE_H_
