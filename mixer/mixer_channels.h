// The mixer's channels, each described once: the register that its level
// goes to and the settings fields that hold it. The apply, the /DEBUG dump,
// the simulated card's picture and the test guest's peek all read these
// rows.
#ifndef MIXER_MIXER_CHANNELS_H_
#define MIXER_MIXER_CHANNELS_H_

#include <stdint.h>

#include "hw/codec_regs.h"
#include "hw/sb_mixer_regs.h"
#include "settings/mixer_settings.h"
#include "settings/setting_fields.h"

enum ChannelKind : uint8_t {
  kSbStereo,     // a Sound Blaster mixer level byte, left and right
  kSbMono,       // the Sound Blaster mixer's one mono level, MIC-IN
  kCodecStereo,  // a codec attenuation word, left and right
  kCodecI2s,     // the same, written by its I2S input's steps
};

// Fields are named by their offset in MixerSettings (setting_fields.h).
// The gates that an apply passes before a channel's level are in
// write_gates.cpp.

struct MixerChannel {
  const char* name;  // as the card's picture shows it
  ChannelKind kind;
  uint8_t index;  // the register
  uint8_t volume;
  uint8_t balance;
  uint8_t mute;            // an 8-bit field
  const char* dumpFormat;  // the /DEBUG dump's line for it, or null
};

// In the order in which the apply writes each chip's channels.
inline constexpr MixerChannel kMixerChannels[] = {
    {"WAVE", kSbStereo, kMixerWave, offsetof(MixerSettings, WaveVolume),
     offsetof(MixerSettings, WaveBalance), offsetof(MixerSettings, WaveMute),
     "SB wave mixer reg=%02x\n\r"},
    {"OPL3", kSbStereo, kMixerOpl3, offsetof(MixerSettings, Opl3Volume),
     offsetof(MixerSettings, Opl3Balance), offsetof(MixerSettings, Opl3Mute),
     "SB opl3 mixer reg=%02x\n\r"},
    {"CD", kSbStereo, kMixerCd, offsetof(MixerSettings, Aux1Volume),
     offsetof(MixerSettings, Aux1Balance), offsetof(MixerSettings, Aux1Mute),
     nullptr},
    {"LINE-IN", kSbStereo, kMixerLine, offsetof(MixerSettings, LineinVolume),
     offsetof(MixerSettings, LineinBalance),
     offsetof(MixerSettings, LineinMute), nullptr},
    {"MIC-IN", kSbMono, kMixerMic, offsetof(MixerSettings, MicinVolume),
     offsetof(MixerSettings, MicinBalance), offsetof(MixerSettings, MicinMute),
     nullptr},
    {"master", kSbStereo, kMixerMaster, offsetof(MixerSettings, MasterVolume),
     offsetof(MixerSettings, MasterBalance),
     offsetof(MixerSettings, MasterMute), "SB index22h=%02x\n\r"},
    {"MPU401", kCodecStereo, kCodecMpu401Level,
     offsetof(MixerSettings, Mpu401Volume),
     offsetof(MixerSettings, Mpu401Balance),
     offsetof(MixerSettings, Mpu401Mute), "mpu401 mixer reg=%04x\n\r"},
    {"video", kCodecStereo, kCodecVideoLevel,
     offsetof(MixerSettings, VidVolume), offsetof(MixerSettings, VidBalance),
     offsetof(MixerSettings, VidMute), nullptr},
    {"I2S0", kCodecI2s, kCodecI2s0Level, offsetof(MixerSettings, I2S0Volume),
     offsetof(MixerSettings, I2S0Balance), offsetof(MixerSettings, I2S0Mute),
     nullptr},
    {"I2S1", kCodecI2s, kCodecI2s1Level, offsetof(MixerSettings, I2S1Volume),
     offsetof(MixerSettings, I2S1Balance), offsetof(MixerSettings, I2S1Mute),
     nullptr},
};

// True for the channels of the Sound Blaster mixer.
constexpr bool OnSbMixer(const MixerChannel& channel) {
  return channel.kind == kSbStereo || channel.kind == kSbMono;
}

constexpr uint8_t kMixerChannelCount =
    sizeof kMixerChannels / sizeof kMixerChannels[0];

// The number of the row of kind at register index, or kMixerChannelCount.
constexpr uint8_t ChannelRow(ChannelKind kind, uint8_t index) {
  for (uint8_t row = 0; row < kMixerChannelCount; ++row) {
    const MixerChannel& channel = kMixerChannels[row];
    if (channel.kind == kind && channel.index == index) return row;
  }
  return kMixerChannelCount;
}

#endif  // MIXER_MIXER_CHANNELS_H_
