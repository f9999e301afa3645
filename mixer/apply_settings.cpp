// Writing a whole settings record to the card: the Sound Blaster mixer, the
// codec, then the tone chip, always in this order.
#include "mixer/apply_settings.h"

#include "base/clib.h"
#include "hw/codec_access.h"
#include "hw/codec_regs.h"
#include "hw/sb_mixer.h"
#include "hw/sb_mixer_regs.h"
#include "hw/tone_bus.h"
#include "hw/tone_chip_regs.h"
#include "mixer/level_encoding.h"
#include "mixer/mixer_channels.h"
#include "mixer/register_dump.h"

uint16_t toneInitPending = 1;

// Some cards answer the WAVE register with bit 0 and bit 4 changed, so a
// difference of exactly 17 still counts as the byte written.
static const uint16_t kReadBackSlack = 17;
static const uint16_t kMicLevelMax = 7;
static const uint16_t k3dLevelMax = 7;
// I2S rates at or below this leave the input alone.
static const uint16_t kI2sRateFloor = 4000;

// One I2S input: where its format and rate are, where they go, and the
// number of its level's row in kMixerChannels.
struct I2sInput {
  uint8_t mode;  // the fields' offsets in MixerSettings
  uint8_t rate;
  uint8_t rateRegister;
  uint16_t modeMask;
  uint16_t modeShift;
  uint8_t levelRow;
};

static constexpr I2sInput kI2sInputs[] = {
    {offsetof(MixerSettings, I2S0Mode), offsetof(MixerSettings, I2S0SampleRate),
     kCodecI2s0Rate, kSetupI2s0Mode, 0, ChannelRow(kCodecI2s, kCodecI2s0Level)},
    {offsetof(MixerSettings, I2S1Mode), offsetof(MixerSettings, I2S1SampleRate),
     kCodecI2s1Rate, kSetupI2s1Mode, kSetupI2s1Shift,
     ChannelRow(kCodecI2s, kCodecI2s1Level)},
};
static_assert(kI2sInputs[0].levelRow < kMixerChannelCount &&
                  kI2sInputs[1].levelRow < kMixerChannelCount,
              "each I2S input has its level's row");

// The channel's register value from its three fields.
static uint16_t ChannelLevel(const MixerSettings* s,
                             const MixerChannel& channel) {
  uint16_t volume = ReadWordField(s, channel.volume);
  uint16_t balance = ReadWordField(s, channel.balance);
  uint8_t mute = ReadByteField(s, channel.mute);
  return channel.kind == kSbStereo ? EncodeSbLevel(volume, balance, mute)
                                   : EncodeCodecLevel(volume, balance, mute);
}

static bool ReadBackMatches(uint16_t written, uint16_t read) {
  uint16_t difference = read > written ? read - written : written - read;
  return difference == 0 || difference == kReadBackSlack;
}

// WAVE goes first: reading it back straight away is the one test that a
// card answers at the port. False when it does not.
static bool WaveReadBack(uint16_t sbPort, uint16_t level) {
  uint16_t read = ReadSelectedSbMixer(sbPort) & 0xFF;
  if (!ReadBackMatches(level & 0xFF, read)) {
    PrintFormat("%s%x\n\r", "Error, SB hardware may not exist at I/O port ",
                static_cast<unsigned>(sbPort));
    return false;
  }
  return true;
}

// MIC-IN has a two-bit level and no balance; the register's upper bits
// are the card's.
static void ApplyMic(const MixerSettings* s, uint16_t sbPort,
                     const MixerChannel& mic) {
  uint16_t level = ReadWordField(s, mic.volume);
  if (level > kMicLevelMax) level = kMicLevelMax;
  if (ReadByteField(s, mic.mute) != 0) level = 0;
  uint16_t old = ReadSbMixer(sbPort, mic.index);
  WriteSbMixer(sbPort, mic.index,
               (old & kMixerMicKeep) | (level & kMixerMicLevel));
}

// False when the card did not answer.
static bool ApplyMixerSteps(const MixerSettings* s, uint16_t sbPort) {
  bool answered = true;
  for (const MixerChannel& channel : kMixerChannels) {
    if (channel.kind == kSbMono) ApplyMic(s, sbPort, channel);
    if (channel.kind != kSbStereo) continue;
    uint16_t level = ChannelLevel(s, channel);
    WriteSbMixer(sbPort, channel.index, level);
    if (channel.index == kMixerWave) answered = WaveReadBack(sbPort, level);
  }
  return answered;
}

// The 3D level lives in register 39; level 0 also switches the effect off
// there and in register 44.
static void Apply3d(const MixerSettings* s) {
  uint16_t base = s->SSAddr;
  uint16_t level = s->DDDVolume > k3dLevelMax ? k3dLevelMax : s->DDDVolume;
  uint16_t value = ReadCodecRegister(base, kCodec3d) & ~k3dClear;
  value |= (level << k3dLevelShift) & k3dLevel;
  if (s->DDDVolume == 0) value |= k3dOff;
  WriteCodecRegister(base, kCodec3d, value);
  value = ReadCodecRegister(base, kCodec3dExtra) & ~k3dExtraClear;
  if (s->DDDVolume == 0) value |= k3dExtraOff;
  WriteCodecRegister(base, kCodec3dExtra, value);
}

// The XCTL states are register 1's whole low byte; its high byte is kept as
// the card holds it, with bit 8 set.
static void ApplyXctl(const MixerSettings* s) {
  if (s->xctl0Func == 0 && s->xctl1Func == 0) return;
  uint16_t base = s->SSAddr;
  WriteCodecRegister(base, kCodecSetup,
                     ReadCodecRegister(base, kCodecSetup) | kSetupXctlEnable);
  uint16_t states = 0;
  if (s->xctl1Func != 0 && (s->xctl1Status & 1) != 0) states |= kXctl1State;
  if (s->xctl0Func != 0 && (s->xctl0Status & 1) != 0) states |= kXctl0State;
  WriteCodecLowByteSetHigh(base, kCodecXctl, states, kXctlEnableHigh);
}

// A codec channel's level, unless its gate is shut.
static void ApplyCodecChannel(const MixerSettings* s,
                              const MixerChannel& channel) {
  if (channel.gate != kNoField && ReadWordField(s, channel.gate) == 0) {
    return;
  }
  WriteCodecRegister(s->SSAddr, channel.index, ChannelLevel(s, channel));
}

static void ApplyI2sInput(const MixerSettings* s, const I2sInput& input) {
  uint16_t mode = ReadWordField(s, input.mode);
  uint16_t rate = ReadWordField(s, input.rate);
  if (mode == 0 || rate <= kI2sRateFloor) return;
  uint16_t base = s->SSAddr;
  WriteCodecRegister(base, input.rateRegister, rate);
  uint16_t setup = ReadCodecRegister(base, kCodecSetup) & ~input.modeMask;
  setup |= (mode << input.modeShift) & input.modeMask;
  WriteCodecRegister(base, kCodecSetup, setup);
  ApplyCodecChannel(s, kMixerChannels[input.levelRow]);
}

static void ApplyCodecSteps(const MixerSettings* s) {
  for (const MixerChannel& channel : kMixerChannels) {
    if (channel.kind == kCodecStereo) ApplyCodecChannel(s, channel);
  }
  Apply3d(s);
  ApplyXctl(s);
  for (const I2sInput& input : kI2sInputs) ApplyI2sInput(s, input);
}

// Only the low 8 bits of a tone setting count; the chip takes 0 to 12.
static uint16_t ToneLevel(uint16_t setting) {
  uint16_t level = setting & 0xFF;
  return level > kToneLevelMax ? kToneLevelMax : level;
}

static void ApplyToneSteps(const MixerSettings* s) {
  if (toneInitPending != 0) {
    if (s->SSAddr != 0) {
      // The chip's power-on set, sent once per run.
      for (uint16_t i = 0; i < kToneRegisterCount; ++i) {
        WriteToneRegister(s->SSAddr, kToneFirstRegister + i,
                          kTonePowerOnValues[i]);
      }
    }
    toneInitPending = 0;
  }
  if (s->SSAddr == 0 || s->xcToneCircuit == 0) return;
  WriteToneRegister(s->SSAddr, kToneBass, ToneLevel(s->Bass));
  WriteToneRegister(s->SSAddr, kToneTreble, ToneLevel(s->Treble));
}

// The codec's writes go out blind: a port with no codec behind it takes
// them all. It shows itself afterwards, in the index that it holds.
static bool CodecAnswered(uint16_t base) {
  if (base == 0 || CodecAnswers(base) != 0) return true;
  PrintFormat("Error, no WSS codec answers at port %x\n\r",
              static_cast<unsigned>(base));
  return false;
}

static void PrintDump(const MixerSettings* s, uint16_t sbPort) {
  if (s->SSAddr != 0) {
    PrintFormat("WSS port=%x\n\r", static_cast<unsigned>(s->SSAddr));
    DumpCodecRegisters(s->SSAddr);
  }
  PrintFormat("SB port=%x\n\r", static_cast<unsigned>(sbPort));
  DumpSbMixerRegisters(sbPort);
}

uint16_t ApplySettings(const MixerSettings* source, uint16_t sbPort,
                       uint16_t verbose) {
  if (verbose != 0) {
    PrintText("\n\r");
    PrintText("Note: DOS games may directroy control the volume.\n\r");
    PrintText("      This utility has no effect on those games!\n\r");
  }
  PrintText("\n\r");
  if (sbPort == 0) {
    PrintText("Error, Sound Blaster I/O address not known!\n\r");
    return 1;
  }
  uint16_t timeoutsBefore = codecTimeouts;
  bool answered = ApplyMixerSteps(source, sbPort);
  if (source->SSAddr != 0) {
    ApplyCodecSteps(source);
  } else if (verbose != 0) {
    PrintText("Please specify the WSS port address\n\r");
    PrintText("for configuration of the MPU401 volume!\n\r");
  }
  ApplyToneSteps(source);
  bool codecAnswered = CodecAnswered(source->SSAddr);
  if (verbose != 0) PrintDump(source, sbPort);
  return answered && codecAnswered && codecTimeouts == timeoutsBefore ? 0 : 1;
}
