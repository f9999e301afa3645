// The card against the settings: every register of the mixer and the
// codec that /AUTO would write, read back and compared with what it would
// leave there. The tone chip answers nothing and is not checked.
#ifndef MIXER_CARD_CHECK_H_
#define MIXER_CARD_CHECK_H_

#include <stdint.h>

#include "settings/mixer_settings.h"

// One register that holds other than the settings would leave in it.
struct CardDifference {
  const char* name;
  bool onCodec;  // a 16-bit codec register, else a mixer byte
  uint16_t card;
  uint16_t settings;
};

// Room for every register that the check reads.
constexpr uint8_t kCheckedRegisterCapacity = 20;

struct CardCheck {
  CardDifference differences[kCheckedRegisterCapacity];
  uint8_t count;
  // The settings put bass and treble on the tone chip, which is unchecked.
  bool toneUnchecked;
};

// Compares the card at sbPort (not 0) and s's WSS port with what a run's
// first apply of s would leave there, the volume control's set-up with it.
// Reads only: the only writes select the registers read.
void CheckCard(const MixerSettings* s, uint16_t sbPort, CardCheck* result);

#endif  // MIXER_CARD_CHECK_H_
