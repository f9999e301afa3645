// DOS runs one program at a time: the settings file changes only when this
// run saves it.
#include "settings/config_change.h"

void NoteConfigFile() {}

uint16_t ConfigFileChanged() {
  return 0;
}
