/*
 * Checks which fields SettingsChanged compares, one field at a time. Each case changes a single
 * field in a copy of a zeroed record and states whether the comparison with the original must
 * report 1 or 0. The cases come from a macro that makes the label and the assignment from the same
 * field name.
 */
#include "settings/setting_table.h"

#include <gtest/gtest.h>

#include "settings/mixer_settings.h"
#include "tests/support/case_names.h"

namespace {

struct ChangeCase {
  const char* field;
  void (*change)(MixerSettings*);
  // The expected return value; 0 marks a field whose change is ignored.
  uint16_t changed;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
  *out << c.field;
}

// The lambda captures nothing, so it converts to the plain function pointer in ChangeCase.
#define CHANGE(name, value, changed)                           \
  {                                                            \
#name, [](MixerSettings * s) { s->name = value; }, changed \
  }

// Values must differ from 0, because the saved record is all zeros and storing 0 would change
// nothing.
const ChangeCase kChangeCases[] = {
    CHANGE(MasterVolume, 5, 1),
    CHANGE(WaveVolume, 5, 1),
    CHANGE(Opl3Volume, 5, 1),
    CHANGE(Aux1Volume, 5, 1),
    CHANGE(DDDVolume, 5, 1),
    CHANGE(LineinVolume, 5, 1),
    CHANGE(MicinVolume, 5, 1),
    CHANGE(Mpu401Volume, 5, 1),
    CHANGE(VidVolume, 5, 1),
    CHANGE(xctl0Func, 1, 1),
    CHANGE(xctl0Status, 1, 1),
    CHANGE(xctl1Func, 1, 1),
    CHANGE(xctl1Status, 1, 1),
    CHANGE(I2S0Volume, 5, 1),
    CHANGE(I2S1Volume, 5, 1),
    CHANGE(I2S0Mode, 2, 1),
    CHANGE(I2S1Mode, 2, 1),
    CHANGE(I2S0SampleRate, 44100, 1),
    CHANGE(I2S1SampleRate, 44100, 1),
    CHANGE(MasterMute, 1, 1),
    CHANGE(Bass, 5, 1),
    CHANGE(Treble, 5, 1),
    CHANGE(VidFunc, 1, 0),
    CHANGE(xcToneCircuit, 1, 0),
    CHANGE(SSAddr, 0x530, 0),
    CHANGE(AnalogVolumeFunc, 1, 0),
    CHANGE(MasterBalance, 3, 0),
    CHANGE(I2S1Balance, 3, 0),
    CHANGE(WaveMute, 1, 0),
    CHANGE(I2S1Mute, 1, 0),
};

class SettingsChangedTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(SettingsChangedTest, ComparesTheFieldsThatTheMenuCanChange) {
  MixerSettings saved = MixerSettings();
  MixerSettings now = saved;
  GetParam().change(&now);
  EXPECT_EQ(SettingsChanged(&now, &saved), GetParam().changed)
      << GetParam().field;
  // Guards against a comparison that reports a change for equal records.
  EXPECT_EQ(SettingsChanged(&saved, &saved), 0);
}

INSTANTIATE_TEST_SUITE_P(Fields, SettingsChangedTest,
                         ::testing::ValuesIn(kChangeCases), CaseName());

}  // namespace
