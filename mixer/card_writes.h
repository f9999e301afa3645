// What an apply writes to the card, said once: the registers in the order
// of writing, and for each the bits that it keeps as the card holds them
// and the bits that it puts there. The apply carries the list out; the
// check reads the same registers back and compares.
#ifndef MIXER_CARD_WRITES_H_
#define MIXER_CARD_WRITES_H_

#include <stdint.h>

#include "settings/mixer_settings.h"

enum CardChip : uint8_t { kChipSbMixer, kChipCodec, kChipTone };

enum CardWriteForm : uint8_t {
  kWriteWhole,    // the register gets value
  kWriteKeeping,  // read first: the bits in keep stay as read
  // The codec's register byte by byte: its low byte gets value's, then its
  // high byte is read and written back with value's high bits set.
  kWriteLowByte,
};

struct CardWrite {
  const char* name;  // as the check's lines name the register
  CardChip chip;
  CardWriteForm form;
  uint8_t index;   // the register, or the tone chip's register number
  uint16_t keep;   // the bits that stay as read; 0 for kWriteWhole
  uint16_t value;  // what goes into every other bit
};

// Room for every write of one apply: six mixer registers, twelve codec
// writes, the tone chip's power-on set, bass and treble.
constexpr uint8_t kCardWriteCapacity = 28;

struct CardWritePlan {
  CardWrite writes[kCardWriteCapacity];
  uint8_t count;
};

// The writes of one apply of s, given a Sound Blaster port; the tone chip
// gets its power-on set first when tonePowerOn is set. s is only read.
void PlanCardWrites(const MixerSettings* s, bool tonePowerOn,
                    CardWritePlan* plan);

// The name of codec register 1 in the check's lines: the XCTL outputs,
// which are also the tone chip's bus lines.
extern const char kXctlOutputsName[];

#endif  // MIXER_CARD_WRITES_H_
