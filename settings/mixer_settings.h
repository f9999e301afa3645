// The settings record and the globals that travel with it through
// dosmixer.cfg. Every field carries the name of its key in the file.
#ifndef SETTINGS_MIXER_SETTINGS_H_
#define SETTINGS_MIXER_SETTINGS_H_

#include <stdint.h>

struct MixerSettings {
  uint16_t MasterVolume;    // master output level, 0 to 8
  uint16_t WaveVolume;      // digital audio (WAVE) level, 0 to 8
  uint16_t Opl3Volume;      // FM synthesizer level, 0 to 8
  uint16_t Mpu401Volume;    // MPU401 level, through the codec, 0 to 5
  uint16_t VidVolume;       // video input level, through the codec, 0 to 8
  uint16_t VidFunc;         // 1 = the video input is in use
  uint16_t LineinVolume;    // LINE-IN level, 0 to 8
  uint16_t MicinVolume;     // MIC-IN level, 0 to 5
  uint16_t Aux1Volume;      // CD input level, 0 to 8
  uint16_t DDDVolume;       // 3D effect level, 0 to 8
  uint16_t xcToneCircuit;   // 1 = the external tone chip is fitted
  uint16_t Bass;            // tone chip bass, 0 to 12
  uint16_t Treble;          // tone chip treble, 0 to 12
  uint16_t xctl0Func;       // 1 = external control output XCTL0 in use
  uint16_t xctl0Status;     // XCTL0 state, 1 = on
  uint16_t xctl1Func;       // 1 = external control output XCTL1 in use
  uint16_t xctl1Status;     // XCTL1 state, 1 = on
  uint16_t I2S0Volume;      // I2S input 0 level, 0 to 8
  uint16_t I2S1Volume;      // I2S input 1 level, 0 to 8
  uint16_t I2S0Mode;        // I2S input 0 format: 0 off, 1 right, 2 I2S, 3 left
  uint16_t I2S1Mode;        // I2S input 1 format
  uint16_t I2S0SampleRate;  // I2S input 0 rate in Hz, used above 4000
  uint16_t I2S1SampleRate;  // I2S input 1 rate in Hz, used above 4000
  uint16_t SSAddr;          // WSS codec base port, 0 = none
  uint16_t AnalogVolumeFunc;  // 1 = the hardware volume control drives master
  uint16_t MasterBalance;     // balances: 0 to 16, 8 = centre
  uint16_t WaveBalance;
  uint16_t Opl3Balance;
  uint16_t Mpu401Balance;
  uint16_t VidBalance;
  uint16_t LineinBalance;
  uint16_t MicinBalance;
  uint16_t Aux1Balance;
  uint16_t I2S0Balance;
  uint16_t I2S1Balance;
  uint8_t MasterMute;  // mutes: non-zero = muted
  uint8_t WaveMute;
  uint8_t Opl3Mute;
  uint8_t Mpu401Mute;
  uint8_t VidMute;
  uint8_t LineinMute;
  uint8_t MicinMute;
  uint8_t Aux1Mute;
  uint8_t I2S0Mute;
  uint8_t I2S1Mute;
};

// A name holds at most 9 characters and its terminator.
constexpr uint16_t kNameCapacity = 10;

extern MixerSettings settings;       // the live settings
extern MixerSettings savedSettings;  // as last loaded or saved
extern uint16_t SBAddr;              // Sound Blaster base port, 0 = none
extern char VidName[kNameCapacity];
extern char I2S0NAME[kNameCapacity];
extern char I2S1NAME[kNameCapacity];

#endif  // SETTINGS_MIXER_SETTINGS_H_
