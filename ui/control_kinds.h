// One row per control kind: the settings field behind it, its menu text,
// its editor heading and prompt, and when the menu lists it. The menu and
// the value editor read this table; neither has a case per control.
#ifndef UI_CONTROL_KINDS_H_
#define UI_CONTROL_KINDS_H_

#include <stdint.h>

#include "settings/mixer_settings.h"
#include "settings/setting_fields.h"

// The codes of the controls, as a slot of the menu holds them.
enum ControlKind : uint16_t {
  KindMasterVolume = 256,
  KindWaveVolume = 257,
  KindOpl3Volume = 258,
  KindAux1Volume = 259,
  KindLineinVolume = 260,
  KindMicinVolume = 261,
  KindMpu401Volume = 262,
  KindI2S0Volume = 263,
  KindI2S1Volume = 264,
  KindXctl0Status = 265,
  KindXctl1Status = 266,
  KindDDDVolume = 267,
  KindMasterMute = 268,
  KindBass = 269,
  KindTreble = 270,
  KindVidVolume = 271,
};

// The editor's prompts; the lowest accepted value is always 0.
enum PromptVariant : uint8_t {
  PromptVolume0To5,
  PromptVolume0To8,
  PromptValue0To12,
  PromptMuted,
  PromptOnOff,
};

// A prompt's text and the highest value the editor takes with it.
struct PromptRow {
  const char* text;
  int16_t maximum;
};
// Indexed by PromptVariant.
extern const PromptRow kPrompts[];

// Fields are named by their offset in MixerSettings (setting_fields.h),
// kNoField for none.

struct ControlKindRow {
  uint16_t kind;
  uint8_t field;        // the field's offset
  bool byteField;       // an 8-bit field (the master mute), not a 16-bit one
  const char* text;     // menu text, behind the slot number
  const char* heading;  // editor heading, before the value
  PromptVariant variant;
  bool needsCodec;  // listed only when a WSS port is known
  uint8_t gate;     // and then only when this field is non-zero, or kNoField
};

// In the menu's listing order.
extern const ControlKindRow kControlKinds[];
extern const uint16_t kControlKindCount;

// The row of kind, or null for a code that is no control.
const ControlKindRow* FindControlKind(uint16_t kind);
// The field's value, the 8-bit one widened.
uint16_t ReadControlValue(const ControlKindRow* row,
                          const MixerSettings* source);
// Stores value; the 8-bit field keeps its low 8 bits.
void StoreControlValue(const ControlKindRow* row, MixerSettings* target,
                       uint16_t value);

#endif  // UI_CONTROL_KINDS_H_
