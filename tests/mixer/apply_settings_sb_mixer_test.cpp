// The apply step on the Sound Blaster mixer: the WAVE read-back that says
// whether a card answers, and the MIC-IN register's read, modify, write.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mixer/apply_settings.h"
#include "sim/card_model.h"
#include "tests/support/apply_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/default_settings.h"
#include "tests/support/recording_ports.h"

namespace {

// The text names port 220, so it matches only while Apply's default Sound Blaster base is 0x220.
const char kNoCard[] =
    "\n\rError, SB hardware may not exist at I/O port 220\n\r";

// The WAVE byte for the default volume is 0x88, so the passing reads are 0x88 itself, 0x88 + 0x11
// = 0x99 and 0x88 - 0x11 = 0x77. The failing ones are one off the written byte or one inside
// either bound, which rules out a range check.
struct ReadBackCase {
  uint16_t read;
  bool passes;
};

void PrintTo(const ReadBackCase& c, std::ostream* out) {
  *out << "read_" << std::hex << c.read;
}

class WaveReadBack : public ApplySettingsTest,
                     public testing::WithParamInterface<ReadBackCase> {};

TEST_P(WaveReadBack, AllowsExactly17EitherWay) {
  const ReadBackCase& c = GetParam();
  // The first data-port read of an apply is the WAVE read-back, so this one queued value decides
  // the outcome. Port 0 for the codec keeps the run to mixer accesses.
  QueuePortRead(kSbData, c.read);
  EXPECT_EQ(Apply(DefaultSettings(0)), c.passes ? "\n\r" : kNoCard);
  EXPECT_EQ(status_, c.passes ? 0 : 1);
  EXPECT_EQ(PortAccessCount(), kMixerAccesses);  // the rest still runs
}

INSTANTIATE_TEST_SUITE_P(
    Reads, WaveReadBack,
    testing::Values(ReadBackCase{0x88, true}, ReadBackCase{0x99, true},
                    ReadBackCase{0x77, true}, ReadBackCase{0x89, false},
                    ReadBackCase{0x98, false}, ReadBackCase{0x87, false}),
    CaseName());

struct CardReadBackCase {
  const char* name;
  uint8_t present;
  uint8_t readback;
  bool passes;
};

void PrintTo(const CardReadBackCase& c, std::ostream* out) {
  *out << c.name;
}

class CardReadBack : public ApplySettingsTest,
                     public testing::WithParamInterface<CardReadBackCase> {};

// Here the card model produces the read-back itself instead of a queued value, so the check is run
// against what the model does with the byte just written.
TEST_P(CardReadBack, CardsThatAnswer17OffStillCount) {
  const CardReadBackCase& c = GetParam();
  CardState* card = AttachPowerOnCard();
  card->sbPresent = c.present;
  card->sbReadback = c.readback;
  EXPECT_EQ(Apply(DefaultSettings(kWss)), c.passes ? "\n\r" : kNoCard);
  EXPECT_EQ(status_, c.passes ? 0 : 1);
}

// The last case asks for an exact read-back but has no card present, so presence alone must make
// it fail.
INSTANTIATE_TEST_SUITE_P(
    Cards, CardReadBack,
    testing::Values(CardReadBackCase{"exact", 1, kSbReadbackExact, true},
                    CardReadBackCase{"plus 17", 1, kSbReadbackPlus17, true},
                    CardReadBackCase{"minus 17", 1, kSbReadbackMinus17, true},
                    CardReadBackCase{"no card", 0, kSbReadbackExact, false}),
    CaseName());

struct MicCase {
  const char* name;
  uint16_t volume;
  uint8_t mute;
  uint16_t written;
};

void PrintTo(const MicCase& c, std::ostream* out) {
  *out << c.name;
}

class MicIn : public ApplySettingsTest,
              public testing::WithParamInterface<MicCase> {};

// Two reads are queued in the order the apply takes them: 0x88 satisfies the WAVE check, then 0xFF
// is the old MIC-IN value. With all bits set, a bit that gets cleared shows up in the written
// byte.
TEST_P(MicIn, KeepsBits7To3AndTakesTwoLevelBits) {
  const MicCase& c = GetParam();
  QueuePortRead(kSbData, 0x88);
  QueuePortRead(kSbData, 0xFF);
  MixerSettings s = DefaultSettings(0);
  s.MicinVolume = c.volume;
  s.MicinMute = c.mute;
  Apply(s);
  // The index is selected again between the read and the write.
  const std::vector<PortAccess> kMic = {{kOutByte, kSbIndex, 0x0A},
                                        {kInByte, kSbData, 0xFF},
                                        {kOutByte, kSbIndex, 0x0A},
                                        {kOutByte, kSbData, c.written}};
  EXPECT_EQ(RegisterAccesses(kSbMixerChip, 0x0A), kMic);
}

// The old 0xFF keeps 0xF8, and the level goes in without its lowest bit: 5 adds 4 for 0xFC, 1 adds
// nothing, and 9 is first cut to 7 and adds 6 for 0xFE. A nonzero mute adds no level.
INSTANTIATE_TEST_SUITE_P(Levels, MicIn,
                         testing::Values(MicCase{"level 5", 5, 0, 0xFC},
                                         MicCase{"level 1", 1, 0, 0xF8},
                                         MicCase{"level 9 cut to 7", 9, 0,
                                                 0xFE},
                                         MicCase{"muted", 5, 1, 0xF8},
                                         MicCase{"mute 0xFF", 7, 0xFF, 0xF8}),
                         CaseName());

}  // namespace
