// The check folds the writes of an apply into one expectation per
// register: the bits that every write keeps stay as the card holds them,
// the others are what the last write put there. A tone frame ends with the
// bus lines, bits 1-0 of codec register 1, both high.
#include "mixer/card_check.h"

#include "hw/codec_access.h"
#include "hw/codec_regs.h"
#include "hw/hardware_volume.h"
#include "hw/sb_mixer.h"
#include "hw/sb_mixer_regs.h"
#include "mixer/card_writes.h"
#include "mixer/write_gates.h"
#include "settings/setting_fields.h"

namespace {

struct Expected {
  const char* name;
  CardChip chip;
  uint8_t index;
  uint16_t keep;
  uint16_t value;
};

struct Expectations {
  Expected registers[kCheckedRegisterCapacity];
  uint8_t count;
};

CardWritePlan plan;

void Fold(Expectations* all, const char* name, CardChip chip, uint8_t index,
          uint16_t keep, uint16_t value) {
  for (uint8_t i = 0; i < all->count; ++i) {
    Expected& known = all->registers[i];
    if (known.chip != chip || known.index != index) continue;
    known.keep &= keep;
    known.value = static_cast<uint16_t>((known.value & keep) | value);
    return;
  }
  if (all->count >= kCheckedRegisterCapacity) return;  // kept out by its size
  all->registers[all->count++] = {name, chip, index, keep, value};
}

void Expect(const MixerSettings* s, Expectations* all) {
  all->count = 0;
  if (ReachesCard(s, offsetof(MixerSettings, AnalogVolumeFunc))) {
    Fold(all, "volume control", kChipCodec, kCodecHwVolume, kHwVolumeSetupKeep,
         kHwVolumeSetupBits);
  }
  PlanCardWrites(s, true, &plan);
  for (uint8_t i = 0; i < plan.count; ++i) {
    const CardWrite& write = plan.writes[i];
    if (write.chip != kChipTone) {
      Fold(all, write.name, write.chip, write.index, write.keep, write.value);
      continue;
    }
    Fold(all, kXctlOutputsName, kChipCodec, kCodecXctl, kToneBusKeep,
         kToneBusIdle);
  }
}

}  // namespace

void CheckCard(const MixerSettings* s, uint16_t sbPort, CardCheck* result) {
  static Expectations all;
  result->count = 0;
  result->toneUnchecked =
      ReachesCard(s, offsetof(MixerSettings, Bass)) ||
      ReachesCard(s, offsetof(MixerSettings, Treble));
  Expect(s, &all);
  for (uint8_t i = 0; i < all.count; ++i) {
    const Expected& expected = all.registers[i];
    bool onCodec = expected.chip == kChipCodec;
    uint16_t card = onCodec ? ReadCodecRegister(s->SSAddr, expected.index)
                            : ReadSbMixer(sbPort, expected.index);
    uint16_t wanted =
        static_cast<uint16_t>((card & expected.keep) | expected.value);
    bool same = !onCodec && expected.index == kMixerWave
                    ? SbReadBackMatches(wanted, card)
                    : card == wanted;
    if (same) continue;
    result->differences[result->count++] = {expected.name, onCodec, card,
                                            wanted};
  }
}
