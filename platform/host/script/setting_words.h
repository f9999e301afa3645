// The settings as a script names them: "KEY=VALUE" for --set, "KEY" for
// --get, the keys of dosmixer.cfg in any case. Every key and every check
// comes from the settings table and the menu's editor, so a new row needs
// nothing here.
#ifndef PLATFORM_HOST_SCRIPT_SETTING_WORDS_H_
#define PLATFORM_HOST_SCRIPT_SETTING_WORDS_H_

#include <stddef.h>
#include <stdint.h>

#include "settings/mixer_settings.h"
#include "settings/setting_table.h"

// What a number row's value says: the number itself, or a step from the
// value that the settings hold.
enum class SettingStep { kTo, kUp, kDown };

// One value, checked and ready to store.
struct SettingWord {
  const SettingRow* row;
  SettingStep step;
  uint16_t number;           // for a number row: the value, or the step
  char name[kNameCapacity];  // for a name row, as the loader reads it back
};

// The values that a number row takes from a script: 0 to maximum.
struct AcceptedValues {
  uint16_t maximum;
  bool hex;  // written and read in hexadecimal
};

// A setting that the menu edits takes what its editor takes; a balance 0
// to 16; every other one what the loader keeps as the writer writes it.
AcceptedValues AcceptedValuesOf(const SettingRow& row);

// The row of key, length characters in any case; null when there is none.
const SettingRow* FindSettingKey(const char* key, size_t length);

// Reads "KEY=VALUE". A number is taken within AcceptedValuesOf; "+N" and
// "-N" step from the value held, in the row's base. False with one line in
// error (naming the key and what it takes, or every key) when not.
bool ReadSettingWord(const char* text, SettingWord* word, char* error,
                     size_t capacity);

// Puts the value into the record, SBAddr or the names. A step goes from
// the value that they hold, first brought into the accepted values, and
// stops at their ends.
void StoreSettingWord(const SettingWord& word, MixerSettings* record);

// The line for a key that names no setting: every key, in the file's order.
void DescribeUnknownKey(const char* option, const char* key, size_t length,
                        char* error, size_t capacity);

#endif  // PLATFORM_HOST_SCRIPT_SETTING_WORDS_H_
