// The loader as it was before it read the file in one pass: one lookup per
// key, each opening the file anew, in the table's load order. The tests
// hold the one-pass loader to the results of this one.
#ifndef TESTS_SUPPORT_KEY_BY_KEY_LOADER_H_
#define TESTS_SUPPORT_KEY_BY_KEY_LOADER_H_

#include <stdint.h>

#include "settings/mixer_settings.h"

// As LoadSettings: the record, SBAddr and the names from configPath, the
// defaults, and SSAddr from system.ini when still 0. Gives 0.
uint16_t LoadSettingsKeyByKey(MixerSettings* target);

#endif  // TESTS_SUPPORT_KEY_BY_KEY_LOADER_H_
