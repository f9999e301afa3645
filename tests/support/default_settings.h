// The record as the loader leaves it when there is no configuration file,
// written out field by field for the tests to compare with.
#ifndef TESTS_SUPPORT_DEFAULT_SETTINGS_H_
#define TESTS_SUPPORT_DEFAULT_SETTINGS_H_

#include <stdint.h>

#include "settings/mixer_settings.h"

inline MixerSettings DefaultSettings(uint16_t wss = 0) {
  MixerSettings s = MixerSettings();
  s.MasterVolume = s.WaveVolume = s.Opl3Volume = s.Mpu401Volume = 4;
  s.VidVolume = s.LineinVolume = s.MicinVolume = s.Aux1Volume = 4;
  s.DDDVolume = s.Bass = s.Treble = 4;
  s.MasterBalance = s.WaveBalance = s.Opl3Balance = s.Mpu401Balance = 8;
  s.VidBalance = s.LineinBalance = s.MicinBalance = s.Aux1Balance = 8;
  s.I2S0Balance = s.I2S1Balance = 8;
  s.SSAddr = wss;
  return s;
}

#endif  // TESTS_SUPPORT_DEFAULT_SETTINGS_H_
