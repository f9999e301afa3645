// The check on the simulated card: right after an apply it finds nothing,
// whatever the card held before; one register changed afterwards gives
// one line, naming it, with what the card holds and what the settings
// would put back; the bits that the apply keeps, and the tone chip, are
// not compared. The check itself changes no register.
#include "mixer/card_check.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "hw/hardware_volume.h"
#include "mixer/apply_settings.h"
#include "mixer/card_writes.h"
#include "sim/card_model.h"
#include "tests/support/case_names.h"
#include "tests/support/default_settings.h"
#include "tests/support/recording_console.h"
#include "tests/support/recording_ports.h"

namespace {

// AppliedCard brings a simulated card to the state that an apply of the given settings leaves, and
// CheckCard then compares the two. One suite runs the check straight away and expects no lines and
// no data writes. The other changes one register in between and expects either one line with both
// values or, for bits that are not compared, none. Lines turns the result into text, so a failure
// shows which registers differed. The card, the port trace and toneInitPending are shared state,
// so AppliedCard has to run first in a test.
constexpr uint16_t kSb = 0x220;
constexpr uint16_t kWss = 0x530;

// Opens the optional codec writes as well. A register that the settings do not write is not
// compared, so a change to it would go unseen in the suite below.
MixerSettings EverythingOn() {
  MixerSettings s = DefaultSettings(kWss);
  s.VidFunc = s.xctl0Func = s.xctl1Func = s.xctl0Status = 1;
  s.I2S0Mode = 2;
  s.I2S1Mode = 1;
  s.I2S0SampleRate = 44100;
  s.I2S1SampleRate = 22050;
  s.I2S0Volume = 7;
  s.I2S1Volume = 3;
  s.I2S1Balance = 2;
  s.xcToneCircuit = 1;
  s.Bass = 9;
  s.AnalogVolumeFunc = 1;
  s.MicinVolume = 3;
  return s;
}

// A card that held bits of its own before the run, then /AUTO of s.
CardState* AppliedCard(const MixerSettings& s) {
  CardState* card = AttachPowerOnCard();
  card->sbRegisters[0x0A] = 0xA9;
  // Pairs of codec register and value, mixing bits the apply replaces with bits it must keep. At
  // the default 3D level of 4, register 39 goes from 2A00 to 2400: bit 13 stays and the level bits
  // change.
  const uint16_t kHeld[][2] = {
      {1, 0xB400}, {32, 0xC30C}, {39, 0x2A00}, {44, 0x1281}, {41, 0x8040}};
  for (const auto& held : kHeld) {
    card->codecRegisters[held[0]] = held[1];
  }
  toneInitPending = 1;
  ResetRecordedOutput();
  // The apply does not set up the volume control, yet the check compares its register 41, so this
  // has to be done separately. It needs a WSS port.
  if (s.AnalogVolumeFunc == 1 && s.SSAddr != 0) EnableHardwareVolume(&s);
  EXPECT_EQ(0, ApplySettings(&s, kSb, 0));
  TakeRecordedOutput();
  return card;
}

std::string Lines(const CardCheck& check) {
  std::string lines;
  for (uint8_t i = 0; i < check.count; ++i) {
    const CardDifference& d = check.differences[i];
    char line[96];
    // Codec registers are 16 bits wide and print as four digits, mixer registers as two. WAVE
    // changed from 88 to a8 gives "WAVE: card a8, settings 88".
    snprintf(line, sizeof line,
             d.onCodec ? "%s: card %04x, settings %04x\n"
                       : "%s: card %02x, settings %02x\n",
             d.name, d.card, d.settings);
    lines += line;
  }
  return lines;
}

struct AgreeCase {
  const char* name;
  MixerSettings settings;
};

// GoogleTest finds this by argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const AgreeCase& row, std::ostream* out) {
  *out << row.name;
}

// Works on its own copy, so a table row can vary a set of settings in place. The change must be a
// lambda without captures to convert to a plain function pointer.
MixerSettings With(MixerSettings s, void (*change)(MixerSettings*)) {
  change(&s);
  return s;
}

class CheckAfterAnApply : public testing::TestWithParam<AgreeCase> {};

TEST_P(CheckAfterAnApply, FindsNothingAndChangesNothing) {
  const MixerSettings& s = GetParam().settings;
  CardState* card = AppliedCard(s);
  // A copy is needed because card points at the live model that the check reads. Being static, it
  // takes no stack space.
  static CardState before;
  before = *card;
  // Marks where the apply's accesses end, so that its writes are not blamed on the check.
  uint32_t from = PortAccessCount();
  CardCheck check;
  CheckCard(&s, kSb, &check);
  EXPECT_EQ("", Lines(check));
  EXPECT_EQ(0, memcmp(before.sbRegisters, card->sbRegisters,
                      sizeof before.sbRegisters));
  EXPECT_EQ(0, memcmp(before.codecRegisters, card->codecRegisters,
                      sizeof before.codecRegisters));
  for (const PortAccess& access : RecordedAccesses(from)) {
    // Reading a register means first writing its number to an index port, 0x224 or 0x530 here.
    // Other writes fail the test, even one that stores the value already there, which the memcmp
    // calls cannot see.
    bool selects = access.port == kSb + 4 || access.port == kWss;
    EXPECT_TRUE(access.op == kInByte || access.op == kInWord || selects)
        << testing::PrintToString(access);
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, CheckAfterAnApply,
    testing::Values(AgreeCase{"defaults without a codec", DefaultSettings(0)},
                    AgreeCase{"defaults with a codec", DefaultSettings(kWss)},
                    AgreeCase{"everything on", EverythingOn()},
                    AgreeCase{"3D off and mutes", With(DefaultSettings(kWss),
                                                       [](MixerSettings* s) {
                                                         // Level 0 takes the off path: register 39 gets bit
                                                         // 12, going from 2A00 to 3000, and register 44 gets
                                                         // bit 6 in place of bit 7, going from 1281 to 1241.
                                                         s->DDDVolume = 0;
                                                         s->WaveMute =
                                                             s->MicinMute = 1;
                                                         s->Mpu401Mute = 1;
                                                       })},
                    AgreeCase{"XCTL without the tone chip",
                              With(EverythingOn(),
                                   [](MixerSettings* s) {
                                     s->xcToneCircuit = 0;
                                     s->xctl1Status = 1;
                                   })}),
    CaseName());

// One register changed behind the program's back, after /AUTO of
// everything on.
struct ChangeCase {
  const char* name;
  CardChip chip;
  uint8_t index;
  // Not used for the tone chip, where the test stores 0 in the register instead.
  uint16_t flipped;      // the bits changed
  const char* reported;  // the register's name; null: no line
};

void PrintTo(const ChangeCase& row, std::ostream* out) {
  *out << row.name;
}

class CheckAfterAChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(CheckAfterAChange, NamesTheRegisterWithBothValues) {
  const ChangeCase& row = GetParam();
  const MixerSettings s = EverythingOn();
  // Card and settings agree at this point, so whatever the check reports comes from the one change
  // below.
  CardState* card = AppliedCard(s);
  uint16_t was = 0, now = 0;
  if (row.chip == kChipSbMixer) {
    was = card->sbRegisters[row.index];
    // The XOR is done in 16 bits and cut to the eight that a mixer register holds.
    now = static_cast<uint8_t>(was ^ row.flipped);
    card->sbRegisters[row.index] = static_cast<uint8_t>(now);
  } else if (row.chip == kChipCodec) {
    was = card->codecRegisters[row.index];
    now = was ^ row.flipped;
    CardWriteCodecRegister(card, row.index, now);
  } else {
    CardSetToneRegister(card, row.index, 0);
  }
  CardCheck check;
  CheckCard(&s, kSb, &check);
  // Holds in each case, since the settings have the tone chip on; the check says that it did not
  // look there.
  EXPECT_TRUE(check.toneUnchecked);
  if (row.reported == nullptr) {
    EXPECT_EQ("", Lines(check));
    return;
  }
  // An assert, because the lines below read differences[0], which means nothing when the count is
  // 0.
  ASSERT_EQ(1, check.count) << Lines(check);
  EXPECT_STREQ(row.reported, check.differences[0].name);
  EXPECT_EQ(row.chip == kChipCodec, check.differences[0].onCodec);
  EXPECT_EQ(now, check.differences[0].card);
  // The settings' value includes the bits kept from the card, so it equals the whole register as
  // it was. For "3D level" that is card 2500 against settings 2400.
  EXPECT_EQ(was, check.differences[0].settings);
}

// Several registers appear twice, once with a compared bit and once with the bits left alone: in
// 39, flipping 0100 is reported and E0FF is not. WAVE going from 88 to 99 also counts as equal. A
// changed mask in the apply needs its rows here changed too.
INSTANTIATE_TEST_SUITE_P(
    Registers, CheckAfterAChange,
    testing::Values(
        ChangeCase{"WAVE", kChipSbMixer, 0x04, 0x20, "WAVE"},
        ChangeCase{"WAVE off by 17", kChipSbMixer, 0x04, 0x11, nullptr},
        ChangeCase{"master", kChipSbMixer, 0x22, 0xFF, "master"},
        ChangeCase{"MIC-IN level", kChipSbMixer, 0x0A, 0x02, "MIC-IN"},
        ChangeCase{"MIC-IN bit 0", kChipSbMixer, 0x0A, 0x01, "MIC-IN"},
        ChangeCase{"MIC-IN card's own bits", kChipSbMixer, 0x0A, 0xF0, nullptr},
        ChangeCase{"a mixer register never written", kChipSbMixer, 0x30, 0xFF,
                   nullptr},
        ChangeCase{"MPU401", kChipCodec, 16, 0x8000, "MPU401"},
        ChangeCase{"video", kChipCodec, 17, 0x0101, "video"},
        ChangeCase{"3D level", kChipCodec, 39, 0x0100, "3D"},
        ChangeCase{"3D kept bits", kChipCodec, 39, 0xE0FF, nullptr},
        ChangeCase{"3D switch", kChipCodec, 44, 0x0040, "3D switch"},
        ChangeCase{"XCTL switch", kChipCodec, 32, 0x0010, "set-up"},
        ChangeCase{"I2S1 format", kChipCodec, 32, 0x0008, "set-up"},
        ChangeCase{"set-up kept bits", kChipCodec, 32, 0xFF00, nullptr},
        ChangeCase{"a tone bus line", kChipCodec, 1, 0x0001, "XCTL outputs"},
        ChangeCase{"XCTL enable", kChipCodec, 1, 0x0100, "XCTL outputs"},
        ChangeCase{"XCTL kept high bits", kChipCodec, 1, 0xFE00, nullptr},
        ChangeCase{"I2S0 rate", kChipCodec, 36, 0x0001, "I2S0 rate"},
        ChangeCase{"I2S1 level", kChipCodec, 6, 0x0004, "I2S1"},
        ChangeCase{"volume control", kChipCodec, 41, 0x2000, "volume control"},
        ChangeCase{"volume control's knob", kChipCodec, 41, 0x1C00, nullptr},
        ChangeCase{"bass", kChipTone, 66, 0, nullptr}),
    CaseName());

}  // namespace
