// The gates against the apply's own writes: a setting changes what an
// apply writes exactly when some value of it lets it through every gate,
// and while a gate keeps it off the card no value of it changes anything.
#include "mixer/write_gates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mixer/card_writes.h"
#include "settings/setting_fields.h"
#include "settings/setting_table.h"
#include "tests/support/case_names.h"
#include "tests/support/default_settings.h"

namespace {

using M = MixerSettings;

// Every switch on and every state 1, so that each setting shows.
MixerSettings EverythingOn() {
  MixerSettings s = DefaultSettings(0x530);
  s.VidFunc = s.xctl0Func = s.xctl1Func = 1;
  s.xctl0Status = s.xctl1Status = 1;
  // An I2S input is written only with a mode other than 0 and a rate above 4000, so both have to
  // be set for its volume to show.
  s.I2S0Mode = 2;
  s.I2S1Mode = 3;
  s.I2S0SampleRate = s.I2S1SampleRate = 44100;
  s.I2S0Volume = s.I2S1Volume = 6;
  s.xcToneCircuit = 1;
  s.AnalogVolumeFunc = 1;
  return s;
}

// Flattens the plan into strings, which compare with == and print readably when a test fails. The
// keep mask is included, so a write that differs only in the bits it preserves counts as a change.
std::vector<std::string> PlanOf(const MixerSettings& s) {
  CardWritePlan plan;
  PlanCardWrites(&s, true, &plan);
  std::vector<std::string> writes;
  for (uint8_t i = 0; i < plan.count; ++i) {
    const CardWrite& w = plan.writes[i];
    writes.push_back(std::string(w.name) + " " + std::to_string(w.chip) + " " +
                     std::to_string(w.form) + " " + std::to_string(w.index) +
                     " " + std::to_string(w.keep) + " " +
                     std::to_string(w.value));
  }
  return writes;
}

struct GateCase {
  const char* name;
  // A byte offset into MixerSettings, or kNoField to shut nothing. It is compared with kNoField at
  // full width and only then cut to a byte for StoreWordField, so the offset must be below 256.
  size_t field;  // set to shut, from everything on
  uint16_t shut;
};

void PrintTo(const GateCase& row, std::ostream* out) {
  *out << row.name;
}

class GatesAgainstThePlan : public testing::TestWithParam<GateCase> {};

// 0 and 1 work the switches, and 4000 and 4001 lie on either side of the I2S rate floor. A new
// gate with another threshold needs values on both sides of it here.
const uint16_t kTried[] = {0, 1, 2, 5, 16, 4000, 4001, 44100};

void Store(const SettingRow& row, MixerSettings* s, uint16_t value) {
  // A byte setting takes the low eight bits, so 4000 is tried as 160 and 44100 as 68.
  StoreSettingNumber(row, s, row.width == kWidthByte ? value & 0xFF : value);
}

TEST_P(GatesAgainstThePlan, ASettingChangesTheWritesExactlyWhenItPasses) {
  MixerSettings base = EverythingOn();
  if (GetParam().field != kNoField) {
    StoreWordField(&base, static_cast<uint8_t>(GetParam().field),
                   GetParam().shut);
  }
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    const SettingRow& row = kSettingRows[i];
    if (row.width != kWidthWord && row.width != kWidthByte) continue;
    // The volume control is set up before the apply, not by it.
    if (row.field == offsetof(M, AnalogVolumeFunc)) continue;
    SCOPED_TRACE(row.key);
    bool passesSometimes = false;
    // An empty shutPlan means that no shut value has been seen yet. That works because a plan is
    // never empty: the six mixer writes are there even without a WSS port.
    std::vector<std::string> shutPlan, firstPlan = PlanOf(base);
    bool changes = false;
    for (uint16_t value : kTried) {
      MixerSettings s = base;
      Store(row, &s, value);
      std::vector<std::string> plan = PlanOf(s);
      changes = changes || plan != firstPlan;
      if (ReachesCard(&s, row.field)) {
        passesSometimes = true;
      } else if (shutPlan.empty()) {
        shutPlan = plan;
      } else {
        // Shut values are compared with each other, not with firstPlan, which may come from an
        // open value. With all gates open, an I2S0 rate of 0 and one of 4000 both drop that
        // input's writes, while firstPlan has them for 44100.
        EXPECT_EQ(shutPlan, plan) << "a shut gate let " << value << " through";
      }
    }
    // Catches errors both ways: a gate that passes a setting the plan ignores, and one that stops
    // a setting the plan uses.
    EXPECT_EQ(passesSometimes, changes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Gates, GatesAgainstThePlan,
    testing::Values(GateCase{"all open", kNoField, 0},
                    GateCase{"no WSS port", offsetof(M, SSAddr), 0},
                    GateCase{"video off", offsetof(M, VidFunc), 0},
                    GateCase{"XCTL0 off", offsetof(M, xctl0Func), 0},
                    GateCase{"XCTL1 off", offsetof(M, xctl1Func), 0},
                    GateCase{"I2S0 off", offsetof(M, I2S0Mode), 0},
                    GateCase{"I2S0 rate 4000", offsetof(M, I2S0SampleRate),
                             4000},
                    GateCase{"I2S1 off", offsetof(M, I2S1Mode), 0},
                    GateCase{"I2S1 rate 0", offsetof(M, I2S1SampleRate), 0},
                    GateCase{"tone chip off", offsetof(M, xcToneCircuit), 0}),
    CaseName());

struct ClosedCase {
  const char* name;
  size_t field;  // the setting asked about
  size_t shutField;
  uint16_t shut;
  // Compared word for word with the gate's text, so rewording a gate means changing its row here.
  const char* lacking;  // null: it reaches the card
};

void PrintTo(const ClosedCase& row, std::ostream* out) {
  *out << row.name;
}

class FirstClosedGate : public testing::TestWithParam<ClosedCase> {};

TEST_P(FirstClosedGate, NamesWhatTheCardLacks) {
  const ClosedCase& row = GetParam();
  MixerSettings s = EverythingOn();
  // With kNoField everything stays on, which shows that the MIC-IN balance is stopped whatever the
  // switches say.
  if (row.shutField != kNoField) {
    StoreWordField(&s, static_cast<uint8_t>(row.shutField), row.shut);
  }
  const WriteGate* gate = ClosedGateOf(&s, static_cast<uint8_t>(row.field));
  // A null on either side becomes "(reaches)", since a std::string must not be built from a null
  // pointer. Comparing strings also makes a failure show which gate answered.
  EXPECT_EQ(row.lacking != nullptr ? std::string(row.lacking) : "(reaches)",
            gate != nullptr ? std::string(gate->lacking) : "(reaches)");
}

// In "volume control 2" the setting asked about is also the one changed: its own value closes its
// gate. The mixer row shows that WaveVolume gets through without a WSS port, while Bass does not.
INSTANTIATE_TEST_SUITE_P(
    Gates, FirstClosedGate,
    testing::Values(
        ClosedCase{"mixer", offsetof(M, WaveVolume), offsetof(M, SSAddr), 0,
                   nullptr},
        ClosedCase{"bass without a port", offsetof(M, Bass),
                   offsetof(M, SSAddr), 0, "no WSS port is set"},
        ClosedCase{"bass without the chip", offsetof(M, Bass),
                   offsetof(M, xcToneCircuit), 0, "the tone chip is off"},
        ClosedCase{"I2S rate at the floor", offsetof(M, I2S0Volume),
                   offsetof(M, I2S0SampleRate), 4000,
                   "I2S input 0 takes only a rate above 4000"},
        ClosedCase{"volume control 2", offsetof(M, AnalogVolumeFunc),
                   offsetof(M, AnalogVolumeFunc), 2,
                   "the volume control is not in use"},
        ClosedCase{"MIC-IN balance", offsetof(M, MicinBalance), kNoField, 0,
                   "MIC-IN has one level on the card, and no balance"}),
    CaseName());

}  // namespace
