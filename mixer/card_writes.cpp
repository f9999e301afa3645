// The writes of an apply: the Sound Blaster mixer, then the codec (with a
// WSS port), then the tone chip, always in this order.
#include "mixer/card_writes.h"

#include <stddef.h>

#include "hw/codec_regs.h"
#include "hw/sb_mixer_regs.h"
#include "hw/tone_chip_regs.h"
#include "mixer/level_encoding.h"
#include "mixer/mixer_channels.h"
#include "mixer/write_gates.h"
#include "settings/setting_fields.h"

const char kXctlOutputsName[] = "XCTL outputs";

namespace {

constexpr uint16_t kMicLevelMax = 7;
constexpr uint16_t k3dLevelMax = 7;
// Register 32 holds the XCTL switch and both I2S formats.
constexpr char kSetupName[] = "set-up";

// One I2S input: where its format and rate are, where they go, and the
// number of its level's row in kMixerChannels.
struct I2sInput {
  uint8_t mode;  // the fields' offsets in MixerSettings
  uint8_t rate;
  const char* rateName;
  uint8_t rateRegister;
  uint16_t modeMask;
  uint16_t modeShift;
  uint8_t levelRow;
};

constexpr I2sInput kI2sInputs[] = {
    {offsetof(MixerSettings, I2S0Mode), offsetof(MixerSettings, I2S0SampleRate),
     "I2S0 rate", kCodecI2s0Rate, kSetupI2s0Mode, 0,
     ChannelRow(kCodecI2s, kCodecI2s0Level)},
    {offsetof(MixerSettings, I2S1Mode), offsetof(MixerSettings, I2S1SampleRate),
     "I2S1 rate", kCodecI2s1Rate, kSetupI2s1Mode, kSetupI2s1Shift,
     ChannelRow(kCodecI2s, kCodecI2s1Level)},
};
static_assert(kI2sInputs[0].levelRow < kMixerChannelCount &&
                  kI2sInputs[1].levelRow < kMixerChannelCount,
              "each I2S input has its level's row");

void Add(CardWritePlan* plan, const char* name, CardChip chip,
         CardWriteForm form, uint8_t index, uint16_t keep, uint16_t value) {
  if (plan->count >= kCardWriteCapacity) return;  // kept out by its size
  plan->writes[plan->count++] = {name, chip, form, index, keep, value};
}

// The channel's register value from its three fields.
uint16_t ChannelLevel(const MixerSettings* s, const MixerChannel& channel) {
  uint16_t volume = ReadWordField(s, channel.volume);
  uint16_t balance = ReadWordField(s, channel.balance);
  uint8_t mute = ReadByteField(s, channel.mute);
  return channel.kind == kSbStereo ? EncodeSbLevel(volume, balance, mute)
                                   : EncodeCodecLevel(volume, balance, mute);
}

// MIC-IN has a two-bit level and no balance; the register's upper bits
// are the card's.
void PlanMixer(const MixerSettings* s, CardWritePlan* plan) {
  for (const MixerChannel& channel : kMixerChannels) {
    if (channel.kind == kSbStereo) {
      Add(plan, channel.name, kChipSbMixer, kWriteWhole, channel.index, 0,
          ChannelLevel(s, channel) & 0xFF);
    } else if (channel.kind == kSbMono) {
      uint16_t level = ReadWordField(s, channel.volume);
      if (level > kMicLevelMax) level = kMicLevelMax;
      if (ReadByteField(s, channel.mute) != 0) level = 0;
      Add(plan, channel.name, kChipSbMixer, kWriteKeeping, channel.index,
          kMixerMicKeep, level & kMixerMicLevel);
    }
  }
}

void PlanCodecChannel(const MixerSettings* s, const MixerChannel& channel,
                      CardWritePlan* plan) {
  if (!ReachesCard(s, channel.volume)) return;
  Add(plan, channel.name, kChipCodec, kWriteWhole, channel.index, 0,
      ChannelLevel(s, channel));
}

// The 3D level lives in register 39; level 0 also switches the effect off
// there and in register 44.
void Plan3d(const MixerSettings* s, CardWritePlan* plan) {
  uint16_t level = s->DDDVolume > k3dLevelMax ? k3dLevelMax : s->DDDVolume;
  bool off = s->DDDVolume == 0;
  Add(plan, "3D", kChipCodec, kWriteKeeping, kCodec3d,
      static_cast<uint16_t>(~k3dClear),
      static_cast<uint16_t>(((level << k3dLevelShift) & k3dLevel) |
                            (off ? k3dOff : 0)));
  Add(plan, "3D switch", kChipCodec, kWriteKeeping, kCodec3dExtra,
      static_cast<uint16_t>(~k3dExtraClear), off ? k3dExtraOff : 0);
}

// The XCTL states are register 1's whole low byte; its high byte is kept as
// the card holds it, with bit 8 set. An output whose function is off is
// written as 0.
void PlanXctl(const MixerSettings* s, CardWritePlan* plan) {
  if (!ReachesCard(s, offsetof(MixerSettings, xctl0Func)) &&
      !ReachesCard(s, offsetof(MixerSettings, xctl1Func))) {
    return;
  }
  Add(plan, kSetupName, kChipCodec, kWriteKeeping, kCodecSetup,
      static_cast<uint16_t>(~kSetupXctlEnable), kSetupXctlEnable);
  uint16_t states = 0;
  if (ReachesCard(s, offsetof(MixerSettings, xctl1Status)) &&
      (s->xctl1Status & 1) != 0) {
    states |= kXctl1State;
  }
  if (ReachesCard(s, offsetof(MixerSettings, xctl0Status)) &&
      (s->xctl0Status & 1) != 0) {
    states |= kXctl0State;
  }
  const uint16_t high = static_cast<uint16_t>(kXctlEnableHigh << 8);
  Add(plan, kXctlOutputsName, kChipCodec, kWriteLowByte, kCodecXctl,
      static_cast<uint16_t>(0xFF00 & ~high), high | states);
}

// Nothing of an input is written unless its format and rate are set.
void PlanI2sInput(const MixerSettings* s, const I2sInput& input,
                  CardWritePlan* plan) {
  if (!ReachesCard(s, input.mode)) return;
  uint16_t mode = ReadWordField(s, input.mode);
  Add(plan, input.rateName, kChipCodec, kWriteWhole, input.rateRegister, 0,
      ReadWordField(s, input.rate));
  Add(plan, kSetupName, kChipCodec, kWriteKeeping, kCodecSetup,
      static_cast<uint16_t>(~input.modeMask),
      (mode << input.modeShift) & input.modeMask);
  PlanCodecChannel(s, kMixerChannels[input.levelRow], plan);
}

void PlanCodec(const MixerSettings* s, CardWritePlan* plan) {
  for (const MixerChannel& channel : kMixerChannels) {
    if (channel.kind == kCodecStereo) PlanCodecChannel(s, channel, plan);
  }
  Plan3d(s, plan);
  PlanXctl(s, plan);
  for (const I2sInput& input : kI2sInputs) PlanI2sInput(s, input, plan);
}

// Only the low 8 bits of a tone setting count; the chip takes 0 to 12.
uint16_t ToneLevel(uint16_t setting) {
  uint16_t level = setting & 0xFF;
  return level > kToneLevelMax ? kToneLevelMax : level;
}

void PlanTone(const MixerSettings* s, bool powerOn, CardWritePlan* plan) {
  if (powerOn) {
    for (uint8_t i = 0; i < kToneRegisterCount; ++i) {
      Add(plan, "tone chip", kChipTone, kWriteWhole, kToneFirstRegister + i, 0,
          kTonePowerOnValues[i]);
    }
  }
  if (ReachesCard(s, offsetof(MixerSettings, Bass))) {
    Add(plan, "bass", kChipTone, kWriteWhole, kToneBass, 0, ToneLevel(s->Bass));
  }
  if (ReachesCard(s, offsetof(MixerSettings, Treble))) {
    Add(plan, "treble", kChipTone, kWriteWhole, kToneTreble, 0,
        ToneLevel(s->Treble));
  }
}

}  // namespace

void PlanCardWrites(const MixerSettings* s, bool tonePowerOn,
                    CardWritePlan* plan) {
  plan->count = 0;
  PlanMixer(s, plan);
  if (!CodecReachable(s)) return;
  PlanCodec(s, plan);
  PlanTone(s, tonePowerOn, plan);
}
