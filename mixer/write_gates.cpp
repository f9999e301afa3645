// The gates on each setting's way to the card. A setting of the Sound
// Blaster mixer passes none; a setting that no row names reaches the card
// whenever an apply runs.
#include "mixer/write_gates.h"

#include "settings/setting_fields.h"

namespace {

using M = MixerSettings;

// I2S rates at or below this leave the input alone.
constexpr uint16_t kI2sRateFloor = 4000;

// Each value up to kGateMicBalance is the index of that gate's row in kGates, so a gate added,
// removed or moved here needs the same change there; nothing checks that the two agree.
enum GateId : uint8_t {
  kGateWss,
  kGateVideo,
  kGateXctl0,
  kGateXctl1,
  kGateI2s0Mode,
  kGateI2s0Rate,
  kGateI2s1Mode,
  kGateI2s1Rate,
  kGateToneChip,
  kGateVolumeControl,
  kGateMicBalance,
  // Fills the unused slots of a SettingWay. It has no row in kGates and must never be used as an
  // index.
  kNoGate = 0xFF,
};

// Both bounds are inclusive: with lowest 4001, a rate of 4000 is held back and 4001 passes.
constexpr WriteGate Open(size_t field, uint16_t lowest, uint16_t highest,
                         const char* lacking) {
  // The cast keeps only the low 8 bits, so a gating field has to lie within the first 256 bytes of
  // MixerSettings.
  return {static_cast<uint8_t>(field), lowest, highest, lacking};
}

// By GateId.
constexpr WriteGate kGates[] = {
    Open(offsetof(M, SSAddr), 1, 0xFFFF, "no WSS port is set"),
    Open(offsetof(M, VidFunc), 1, 0xFFFF, "the video input is off"),
    Open(offsetof(M, xctl0Func), 1, 0xFFFF, "XCTL0 is off"),
    Open(offsetof(M, xctl1Func), 1, 0xFFFF, "XCTL1 is off"),
    Open(offsetof(M, I2S0Mode), 1, 0xFFFF, "I2S input 0 is off"),
    Open(offsetof(M, I2S0SampleRate), kI2sRateFloor + 1, 0xFFFF,
         "I2S input 0 takes only a rate above 4000"),
    Open(offsetof(M, I2S1Mode), 1, 0xFFFF, "I2S input 1 is off"),
    Open(offsetof(M, I2S1SampleRate), kI2sRateFloor + 1, 0xFFFF,
         "I2S input 1 takes only a rate above 4000"),
    Open(offsetof(M, xcToneCircuit), 1, 0xFFFF, "the tone chip is off"),
    Open(offsetof(M, AnalogVolumeFunc), 1, 1,
         "the volume control is not in use"),
    Open(kNoField, 1, 0, "MIC-IN has one level on the card, and no balance"),
};

// A setting and the gates on its way, looked at in this order.
struct SettingWay {
  uint8_t field;
  // The order decides which reason is given when several gates are closed, so the WSS port comes
  // before the gates that matter only with a codec.
  GateId gates[3];
};

constexpr SettingWay Way(size_t field, GateId a, GateId b = kNoGate,
                         GateId c = kNoGate) {
  return {static_cast<uint8_t>(field), {a, b, c}};
}

// One row per field: the search stops at the first match, so a second row for the same field would
// have no effect.
constexpr SettingWay kWays[] = {
    Way(offsetof(M, MicinBalance), kGateMicBalance),
    Way(offsetof(M, Mpu401Volume), kGateWss),
    Way(offsetof(M, Mpu401Balance), kGateWss),
    Way(offsetof(M, Mpu401Mute), kGateWss),
    Way(offsetof(M, VidFunc), kGateWss, kGateVideo),
    Way(offsetof(M, VidVolume), kGateWss, kGateVideo),
    Way(offsetof(M, VidBalance), kGateWss, kGateVideo),
    Way(offsetof(M, VidMute), kGateWss, kGateVideo),
    Way(offsetof(M, DDDVolume), kGateWss),
    Way(offsetof(M, xctl0Func), kGateWss, kGateXctl0),
    Way(offsetof(M, xctl0Status), kGateWss, kGateXctl0),
    Way(offsetof(M, xctl1Func), kGateWss, kGateXctl1),
    Way(offsetof(M, xctl1Status), kGateWss, kGateXctl1),
    Way(offsetof(M, I2S0Mode), kGateWss, kGateI2s0Mode, kGateI2s0Rate),
    Way(offsetof(M, I2S0SampleRate), kGateWss, kGateI2s0Mode, kGateI2s0Rate),
    Way(offsetof(M, I2S0Volume), kGateWss, kGateI2s0Mode, kGateI2s0Rate),
    Way(offsetof(M, I2S0Balance), kGateWss, kGateI2s0Mode, kGateI2s0Rate),
    Way(offsetof(M, I2S0Mute), kGateWss, kGateI2s0Mode, kGateI2s0Rate),
    Way(offsetof(M, I2S1Mode), kGateWss, kGateI2s1Mode, kGateI2s1Rate),
    Way(offsetof(M, I2S1SampleRate), kGateWss, kGateI2s1Mode, kGateI2s1Rate),
    Way(offsetof(M, I2S1Volume), kGateWss, kGateI2s1Mode, kGateI2s1Rate),
    Way(offsetof(M, I2S1Balance), kGateWss, kGateI2s1Mode, kGateI2s1Rate),
    Way(offsetof(M, I2S1Mute), kGateWss, kGateI2s1Mode, kGateI2s1Rate),
    Way(offsetof(M, xcToneCircuit), kGateWss, kGateToneChip),
    Way(offsetof(M, Bass), kGateWss, kGateToneChip),
    Way(offsetof(M, Treble), kGateWss, kGateToneChip),
    Way(offsetof(M, AnalogVolumeFunc), kGateWss, kGateVolumeControl),
};

bool GateOpen(const MixerSettings* s, const WriteGate& gate) {
  // A gate without a field depends on its bounds alone. MIC-IN balance has 1 to 0, an empty range,
  // so it is closed whatever the settings hold.
  if (gate.field == kNoField) return gate.lowest <= gate.highest;
  uint16_t value = ReadWordField(s, gate.field);  // every gate's is a word
  return value >= gate.lowest && value <= gate.highest;
}

}  // namespace

// Null means that nothing holds the setting back, either because its gates are all open or because
// it has no row. For I2S0Volume with a WSS port, I2S0Mode 1 and a rate of 4000, the first two
// gates pass and the rate gate is returned. The result points into the constant table, so the
// caller must not free it.
const WriteGate* ClosedGateOf(const MixerSettings* s, uint8_t field) {
  for (const SettingWay& way : kWays) {
    if (way.field != field) continue;
    for (GateId id : way.gates) {
      // The kNoGate test has to come first, as 0xFF would index far beyond the end of kGates.
      if (id != kNoGate && !GateOpen(s, kGates[id])) return &kGates[id];
    }
    return nullptr;
  }
  return nullptr;
}

// Asks the gate directly because SSAddr has no row in kWays: ClosedGateOf would give null for it
// even with the port at 0.
bool CodecReachable(const MixerSettings* s) {
  return GateOpen(s, kGates[kGateWss]);
}
