// Volume, balance and mute into register values. The arithmetic is that of
// 16-bit unsigned words: differences and products wrap at 65536, and every
// compare is unsigned. The casts keep C++'s promotion to int from widening
// anything.
#include "mixer/level_encoding.h"

#include "hw/codec_regs.h"
#include "hw/sb_mixer_regs.h"

static const uint16_t kBalanceFull = 16;  // a factor of 16 sixteenths
static const uint16_t kSbLevelMax = 7;
static const uint16_t kCodecVolumeLoudest = 8;
static const uint16_t kCodecStepMax = 7;
static const uint16_t kCodecStepSize = 4;  // attenuation per volume step

// The share of the left (high) channel, in sixteenths. Above 16 the
// difference wraps into a large factor on purpose; the callers' replacement
// rule then brings the channel back to the unscaled value.
static uint16_t HighFactor(uint16_t balance) {
  if (balance <= kBalanceCentre) return kBalanceFull;
  return static_cast<uint16_t>(2u *
                               static_cast<uint16_t>(kBalanceFull - balance));
}

// The share of the right (low) channel, in sixteenths.
static uint16_t LowFactor(uint16_t balance) {
  if (balance >= kBalanceCentre) return kBalanceFull;
  return static_cast<uint16_t>(2u * balance);
}

// factor × x kept to 16 bits, then divided by 16.
static uint16_t Scale(uint16_t factor, uint16_t x) {
  return static_cast<uint16_t>(static_cast<uint32_t>(factor) * x) >> 4;
}

// Splits level between the two channels by the balance. A channel that a
// wrapped factor scaled beyond the level gets the level itself.
static void SplitLevel(uint16_t level, uint16_t balance, uint16_t* high,
                       uint16_t* low) {
  *high = Scale(HighFactor(balance), level);
  *low = Scale(LowFactor(balance), level);
  if (*high > *low) {
    *high = level;
  } else if (*low > *high) {
    *low = level;
  }
}

uint16_t EncodeSbLevel(uint16_t volume, uint16_t balance, uint8_t mute) {
  uint16_t level = volume > kSbLevelMax ? kSbLevelMax : volume;
  uint16_t high = 0;
  uint16_t low = 0;
  SplitLevel(level, balance, &high, &low);
  if (mute != 0) return 0;
  return static_cast<uint16_t>((high << kSbLevelLeftShift) +
                               (low << kSbLevelRightShift));
}

uint16_t EncodeCodecLevel(uint16_t volume, uint16_t balance, uint8_t mute) {
  uint16_t steps = static_cast<uint16_t>(kCodecVolumeLoudest - volume);
  if (steps > kCodecStepMax) steps = kCodecStepMax;
  uint16_t high = 0;
  uint16_t low = 0;
  SplitLevel(static_cast<uint16_t>(steps * kCodecStepSize), balance, &high,
             &low);
  uint16_t word = static_cast<uint16_t>((high << kCodecLevelLeftShift) +
                                        (low << kCodecLevelRightShift));
  if (mute != 0) word |= kCodecLevelMute;
  return word;
}
