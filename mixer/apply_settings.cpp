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
#include "mixer/register_dump.h"

uint16_t toneInitPending = 1;

// Some cards answer the WAVE register with bit 0 and bit 4 changed, so a
// difference of exactly 17 still counts as the byte written.
static const uint16_t kReadBackSlack = 17;
static const uint16_t kMicLevelMax = 7;
static const uint16_t k3dLevelMax = 7;
// I2S rates at or below this leave the input alone.
static const uint16_t kI2sRateFloor = 4000;

// One I2S input: where its fields are and where they go.
struct I2sInput {
  uint16_t MixerSettings::*mode;
  uint16_t MixerSettings::*rate;
  uint16_t MixerSettings::*volume;
  uint16_t MixerSettings::*balance;
  uint8_t MixerSettings::*mute;
  uint16_t rateRegister;
  uint16_t levelRegister;
  uint16_t modeMask;
  uint16_t modeShift;
};

static const I2sInput kI2sInputs[] = {
    {&MixerSettings::I2S0Mode, &MixerSettings::I2S0SampleRate,
     &MixerSettings::I2S0Volume, &MixerSettings::I2S0Balance,
     &MixerSettings::I2S0Mute, kCodecI2s0Rate, kCodecI2s0Level, kSetupI2s0Mode,
     0},
    {&MixerSettings::I2S1Mode, &MixerSettings::I2S1SampleRate,
     &MixerSettings::I2S1Volume, &MixerSettings::I2S1Balance,
     &MixerSettings::I2S1Mute, kCodecI2s1Rate, kCodecI2s1Level, kSetupI2s1Mode,
     kSetupI2s1Shift},
};

static bool ReadBackMatches(uint16_t written, uint16_t read) {
  uint16_t difference = read > written ? read - written : written - read;
  return difference == 0 || difference == kReadBackSlack;
}

// WAVE goes first: reading it back straight away is the one test that a
// card answers at the port. False when it does not.
static bool ApplyWave(const MixerSettings* s, uint16_t sbPort) {
  uint16_t level =
      EncodeSbLevel(s->WaveVolume, s->WaveBalance, s->WaveMute) & 0xFF;
  WriteSbMixer(sbPort, kMixerWave, level);
  uint16_t read = ReadSelectedSbMixer(sbPort) & 0xFF;
  if (!ReadBackMatches(level, read)) {
    PrintFormat("%s%x\n\r", "Error, SB hardware may not exist at I/O port ",
                static_cast<unsigned>(sbPort));
    return false;
  }
  return true;
}

// MIC-IN has a two-bit level; the register's upper bits are the card's.
static void ApplyMic(const MixerSettings* s, uint16_t sbPort) {
  uint16_t level =
      s->MicinVolume > kMicLevelMax ? kMicLevelMax : s->MicinVolume;
  if (s->MicinMute != 0) level = 0;
  uint16_t old = ReadSbMixer(sbPort, kMixerMic);
  WriteSbMixer(sbPort, kMixerMic,
               (old & kMixerMicKeep) | (level & kMixerMicLevel));
}

// False when the card did not answer.
static bool ApplyMixerSteps(const MixerSettings* s, uint16_t sbPort) {
  bool answered = ApplyWave(s, sbPort);
  WriteSbMixer(sbPort, kMixerOpl3,
               EncodeSbLevel(s->Opl3Volume, s->Opl3Balance, s->Opl3Mute));
  WriteSbMixer(sbPort, kMixerCd,
               EncodeSbLevel(s->Aux1Volume, s->Aux1Balance, s->Aux1Mute));
  WriteSbMixer(sbPort, kMixerLine,
               EncodeSbLevel(s->LineinVolume, s->LineinBalance, s->LineinMute));
  ApplyMic(s, sbPort);
  WriteSbMixer(sbPort, kMixerMaster,
               EncodeSbLevel(s->MasterVolume, s->MasterBalance, s->MasterMute));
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

static void ApplyI2sInput(const MixerSettings* s, const I2sInput& input) {
  uint16_t mode = s->*input.mode;
  uint16_t rate = s->*input.rate;
  if (mode == 0 || rate <= kI2sRateFloor) return;
  uint16_t base = s->SSAddr;
  WriteCodecRegister(base, input.rateRegister, rate);
  uint16_t setup = ReadCodecRegister(base, kCodecSetup) & ~input.modeMask;
  setup |= (mode << input.modeShift) & input.modeMask;
  WriteCodecRegister(base, kCodecSetup, setup);
  WriteCodecRegister(
      base, input.levelRegister,
      EncodeCodecLevel(s->*input.volume, s->*input.balance, s->*input.mute));
}

static void ApplyCodecSteps(const MixerSettings* s) {
  WriteCodecRegister(
      s->SSAddr, kCodecMpu401Level,
      EncodeCodecLevel(s->Mpu401Volume, s->Mpu401Balance, s->Mpu401Mute));
  if (s->VidFunc != 0) {
    WriteCodecRegister(
        s->SSAddr, kCodecVideoLevel,
        EncodeCodecLevel(s->VidVolume, s->VidBalance, s->VidMute));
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
  if (verbose != 0) PrintDump(source, sbPort);
  return answered && codecTimeouts == timeoutsBefore ? 0 : 1;
}
