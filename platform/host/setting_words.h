// The settings as a script names them: "KEY=VALUE" for --set, "KEY" for
// --get, the keys of dosmixer.cfg in any case. Every key and every check
// comes from the settings table and the menu's editor, so a new row needs
// nothing here.
#ifndef PLATFORM_HOST_SETTING_WORDS_H_
#define PLATFORM_HOST_SETTING_WORDS_H_

#include <stddef.h>
#include <stdint.h>

#include "settings/mixer_settings.h"
#include "settings/setting_table.h"

// One value, checked and ready to store.
struct SettingWord {
  const SettingRow* row;
  uint16_t number;           // for a number row
  char name[kNameCapacity];  // for a name row, as the loader reads it back
};

// The row of key, length characters in any case; null when there is none.
const SettingRow* FindSettingKey(const char* key, size_t length);

// Reads "KEY=VALUE". A value is taken when the menu's editor would take it
// for that setting, or, for a setting that the menu does not edit, when the
// loader would keep it as the writer writes it. False with one line in
// error (naming the key and what it takes, or every key) when not.
bool ReadSettingWord(const char* text, SettingWord* word, char* error,
                     size_t capacity);

// Puts the value into the record, SBAddr or the names.
void StoreSettingWord(const SettingWord& word, MixerSettings* record);

// The line for a key that names no setting: every key, in the file's order.
void DescribeUnknownKey(const char* option, const char* key, size_t length,
                        char* error, size_t capacity);

#endif  // PLATFORM_HOST_SETTING_WORDS_H_
