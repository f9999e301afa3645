// What an apply needs before it writes a setting to the card: a WSS port
// for everything on the codec and the tone chip, and for some settings a
// switch of their own. The apply asks these rows before each of its steps,
// and a script's notes name the gate that keeps a setting off the card, so
// the two never disagree.
#ifndef MIXER_WRITE_GATES_H_
#define MIXER_WRITE_GATES_H_

#include <stdint.h>

#include "settings/mixer_settings.h"

// A field of the settings that must hold lowest to highest for the gate
// to stand open. A gate with lowest above highest never opens.
struct WriteGate {
  uint8_t field;  // the offset in MixerSettings, kNoField for none
  uint16_t lowest;
  uint16_t highest;
  const char* lacking;  // what the card lacks while it is shut
};

// The first gate that keeps field (an offset in MixerSettings) from the
// card under s, or null when an apply writes it, given a Sound Blaster port.
const WriteGate* ClosedGateOf(const MixerSettings* s, uint8_t field);

// True when an apply under s writes field.
inline bool ReachesCard(const MixerSettings* s, uint8_t field) {
  return ClosedGateOf(s, field) == nullptr;
}

// True when an apply under s writes the codec and the tone chip.
bool CodecReachable(const MixerSettings* s);

#endif  // MIXER_WRITE_GATES_H_
