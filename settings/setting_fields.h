// Fields of the settings record named by their byte offset, so that a row
// of a table names its field in one byte, as offsetof(MixerSettings, Bass).
// A pointer to a member would take four bytes a row in the DOS image.
#ifndef SETTINGS_SETTING_FIELDS_H_
#define SETTINGS_SETTING_FIELDS_H_

// For offsetof, which the compiler itself provides, like stdint.h.
#include <stddef.h>
#include <stdint.h>

#include "settings/mixer_settings.h"

static_assert(sizeof(MixerSettings) <= 0xFF,
              "every offset into the settings record fits in a byte, and "
              "0xFF is none");
// The offset of no field.
constexpr uint8_t kNoField = 0xFF;

// The 16-bit field at offset.
inline uint16_t ReadWordField(const MixerSettings* record, uint8_t offset) {
  return *reinterpret_cast<const uint16_t*>(
      reinterpret_cast<const char*>(record) + offset);
}
inline void StoreWordField(MixerSettings* record, uint8_t offset,
                           uint16_t value) {
  *reinterpret_cast<uint16_t*>(reinterpret_cast<char*>(record) + offset) =
      value;
}

// The 8-bit field (a mute) at offset.
inline uint8_t ReadByteField(const MixerSettings* record, uint8_t offset) {
  return reinterpret_cast<const uint8_t*>(record)[offset];
}
inline void StoreByteField(MixerSettings* record, uint8_t offset,
                           uint8_t value) {
  reinterpret_cast<uint8_t*>(record)[offset] = value;
}

#endif  // SETTINGS_SETTING_FIELDS_H_
