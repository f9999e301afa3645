// The simulated card, driven through its port dispatch as the utility's
// port primitives drive it.
#include "sim/card_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hw/hardware_volume.h"
#include "settings/mixer_settings.h"
#include "tests/support/case_names.h"
#include "tests/support/recording_ports.h"

namespace {

// Ports of a card at its reset addresses: the mixer's index and data lie at 0x220 + 4 and + 5, the
// codec's index at 0x530 and its data bytes at + 2 and + 3.
constexpr uint16_t kSbIndex = 0x224, kSbData = 0x225;
constexpr uint16_t kCodecIndex = 0x530, kCodecLow = 0x532, kCodecHigh = 0x533;

class CardModel : public ::testing::Test {
 protected:
  // CardState is a plain member without initial values, so each test resets it before use.
  void SetUp() override { CardReset(&card); }
  // One index write serves both accesses: the selected register stays selected between the write
  // and the read.
  uint8_t WriteAndReadSb(uint8_t index, uint8_t value) {
    CardOutByte(&card, kSbIndex, index);
    CardOutByte(&card, kSbData, value);
    return CardInByte(&card, kSbData);
  }
  // A word sent to the low data port fills both halves of the selected register.
  void WriteCodec(uint8_t index, uint16_t value) {
    CardOutByte(&card, kCodecIndex, index);
    CardOutWord(&card, kCodecLow, value);
  }
  uint16_t ReadCodec(uint8_t index) {
    CardOutByte(&card, kCodecIndex, index);
    return CardInWord(&card, kCodecLow);
  }
  CardState card;
};

struct ReadbackCase {
  // Order matters in the table below: present, readback mode, register index, byte written, byte
  // expected back.
  uint8_t present, mode, index, written, read;
};

// The unary plus promotes uint8_t to int; otherwise the stream would print a character.
void PrintTo(const ReadbackCase& c, std::ostream* out) {
  *out << (c.present ? "present" : "absent") << "_mode" << +c.mode << "_index"
       << +c.index << "_wrote" << +c.written;
}

class SbReadback : public CardModel,
                   public ::testing::WithParamInterface<ReadbackCase> {};

TEST_P(SbReadback, AnswersAsTheModeSays) {
  const ReadbackCase& c = GetParam();
  card.sbPresent = c.present;
  card.sbReadback = c.mode;
  EXPECT_EQ(WriteAndReadSb(c.index, c.written), c.read);
}

// The shifted modes add or subtract 0x11 and keep the low byte: 0x88 gives 0x99 or 0x77, 0xF8 +
// 0x11 = 0x109 gives 0x09, and 0x05 - 0x11 wraps to 0xF4. Register 0x26 reads back exactly even in
// the plus mode. An absent mixer answers 0xFF whatever was written.
INSTANTIATE_TEST_SUITE_P(
    Modes, SbReadback,
    ::testing::Values(ReadbackCase{1, kSbReadbackExact, 0x04, 0x88, 0x88},
                      ReadbackCase{1, kSbReadbackPlus17, 0x04, 0x88, 0x99},
                      ReadbackCase{1, kSbReadbackMinus17, 0x04, 0x88, 0x77},
                      ReadbackCase{1, kSbReadbackPlus17, 0x04, 0xF8, 0x09},
                      ReadbackCase{1, kSbReadbackMinus17, 0x04, 0x05, 0xF4},
                      ReadbackCase{1, kSbReadbackPlus17, 0x26, 0x88, 0x88},
                      ReadbackCase{1, kSbReadbackExact, 0xFF, 0x5A, 0x5A},
                      ReadbackCase{0, kSbReadbackExact, 0x04, 0x88, 0xFF},
                      ReadbackCase{0, kSbReadbackExact, 0x22, 0x00, 0xFF}),
    CaseName());

TEST_F(CardModel, AnAbsentMixerTakesNoWrite) {
  card.sbPresent = 0;
  WriteAndReadSb(0x22, 0x88);
  card.sbPresent = 1;
  // Looks at the stored register directly, which separates a dropped write from one merely hidden
  // behind the 0xFF answer.
  EXPECT_EQ(card.sbRegisters[0x22], 0);
}

struct PortCase {
  uint16_t port;
  bool word;
  uint16_t read;
};

void PrintTo(const PortCase& c, std::ostream* out) {
  *out << "port" << std::hex << c.port << (c.word ? "_word" : "_byte");
}

class UnusedPort : public CardModel,
                   public ::testing::WithParamInterface<PortCase> {};

TEST_P(UnusedPort, ReadsAsNothing) {
  const PortCase& c = GetParam();
  // Puts nonzero data in both chips first, so a port that wrongly reached a register would not
  // read as 0xFF.
  WriteCodec(16, 0x1234);
  WriteAndReadSb(0x04, 0x88);
  EXPECT_EQ(c.word ? CardInWord(&card, c.port) : CardInByte(&card, c.port),
            c.read);
}

// A word read joins two neighbouring ports, low byte first. At 0x533 it takes the codec's high
// data byte, 0x12 of 0x1234, and 0xFF from unused port 0x534, giving 0xFF12.
INSTANTIATE_TEST_SUITE_P(Ports, UnusedPort,
                         ::testing::Values(PortCase{0x300, false, 0xFF},
                                           PortCase{0x300, true, 0xFFFF},
                                           PortCase{0x220, false, 0xFF},
                                           PortCase{0x224, false, 0xFF},
                                           PortCase{0x531, false, 0xFF},
                                           PortCase{0x534, false, 0xFF},
                                           PortCase{0x533, true, 0xFF12},
                                           PortCase{0x0000, true, 0xFFFF}),
                         CaseName());

TEST_F(CardModel, WritesOutsideTheCardAreDropped) {
  // A copy of the whole state, so a stray write to any register or field shows in the comparison.
  CardState before = card;
  CardOutByte(&card, 0x300, 0x12);
  CardOutWord(&card, 0x0002, 0xABCD);
  EXPECT_EQ(memcmp(&before, &card, sizeof(card)), 0);
}

TEST_F(CardModel, CodecDataMovesAsWordOrBytes) {
  // The low port carries the low half: 0xABCD reads as 0xCD and then 0xAB, and the bytes 0x11 and
  // 0x22 written below form 0x2211.
  WriteCodec(16, 0xABCD);
  EXPECT_EQ(CardInByte(&card, kCodecLow), 0xCD);
  EXPECT_EQ(CardInByte(&card, kCodecHigh), 0xAB);
  CardOutByte(&card, kCodecLow, 0x11);
  CardOutByte(&card, kCodecHigh, 0x22);
  EXPECT_EQ(ReadCodec(16), 0x2211);
  EXPECT_EQ(ReadCodec(16 | 0xC0), 0x2211);  // bits 7-6 select nothing
  // The neighbouring register must stay at 0, so the data port does not move on to the next index.
  EXPECT_EQ(ReadCodec(17), 0);
}

struct ReadyCase {
  uint8_t mode;
  // The number of the first index read that shows ready, counted from the last write: 3 gives
  // "00111". It has an effect only in the kCodecReadyAfter mode.
  uint16_t after;
  const char* bits;  // bit 7 of successive index reads after a write
};

void PrintTo(const ReadyCase& c, std::ostream* out) {
  *out << "mode" << +c.mode << "_after" << c.after;
}

class CodecReady : public CardModel,
                   public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(CodecReady, ShowsOnTheReadsTheModeSays) {
  const ReadyCase& c = GetParam();
  card.codecReady = c.mode;
  card.codecReadyAfter = c.after;
  for (int round = 0; round < 2; ++round) {  // a write starts over
    // The index reads must return 0x41 in their low seven bits, with bit 7 replaced by the ready
    // flag.
    CardOutByte(&card, kCodecIndex, 0x41);
    std::string seen;
    for (size_t i = 0; c.bits[i] != 0; ++i) {
      uint8_t index = CardInByte(&card, kCodecIndex);
      EXPECT_EQ(index & 0x7F, 0x41);
      seen += (index & 0x80) ? '1' : '0';
    }
    EXPECT_EQ(seen, c.bits);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CodecReady,
    ::testing::Values(ReadyCase{kCodecReadyAlways, 1, "1111"},
                      ReadyCase{kCodecReadyNever, 1, "0000"},
                      ReadyCase{kCodecReadyAfter, 1, "1111"},
                      ReadyCase{kCodecReadyAfter, 3, "00111"}),
    CaseName());

TEST_F(CardModel, ReadyCountStartsOverAtADataWrite) {
  card.codecReady = kCodecReadyAfter;
  card.codecReadyAfter = 2;
  // Two reads use up the count, so the codec would answer ready from here on. The data write must
  // then make the next read busy and the second one ready again.
  CardInByte(&card, kCodecIndex);
  CardInByte(&card, kCodecIndex);
  CardOutByte(&card, kCodecHigh, 0);
  EXPECT_EQ(CardInByte(&card, kCodecIndex) & 0x80, 0);
  EXPECT_EQ(CardInByte(&card, kCodecIndex) & 0x80, 0x80);
}

struct KnobCase {
  uint16_t level;
  uint16_t written;  // register 41 as the utility then writes it
  uint16_t read;
};

void PrintTo(const KnobCase& c, std::ostream* out) {
  *out << "level" << c.level << "_from" << std::hex << c.written;
}

class VolumeControl : public CardModel,
                      public ::testing::WithParamInterface<KnobCase> {};

// Bits 10 to 12 hold 7 minus the level, and a codec write cannot alter them. With level 3 the
// field is 4, or 0x1000, so writing 0xFFFF reads back as 0xE3FF + 0x1000 = 0xF3FF.
TEST_P(VolumeControl, OwnsBits10To12OfRegister41) {
  const KnobCase& c = GetParam();
  CardSetKnobLevel(&card, c.level);
  EXPECT_EQ(CardKnobLevel(&card), c.level);
  WriteCodec(41, c.written);
  EXPECT_EQ(ReadCodec(41), c.read);
  EXPECT_EQ(7 - ((ReadCodec(41) >> 10) & 7), c.level);
}

INSTANTIATE_TEST_SUITE_P(Levels, VolumeControl,
                         ::testing::Values(KnobCase{7, 0x201B, 0x201B},
                                           KnobCase{0, 0x201B, 0x3C1B},
                                           KnobCase{3, 0xFFFF, 0xF3FF},
                                           KnobCase{6, 0x0000, 0x0400}),
                         CaseName());

// The utility's own operations on register 41, through the port back end.
struct ControlCase {
  uint16_t before;   // register 41 as set from outside
  uint16_t level;    // where the control is then turned
  uint16_t enabled;  // register 41 after the utility's set-up
};

void PrintTo(const ControlCase& c, std::ostream* out) {
  *out << "before" << std::hex << c.before << std::dec << "_level" << c.level;
}

class VolumeControlRead : public CardModel,
                          public ::testing::WithParamInterface<ControlCase> {};

TEST_P(VolumeControlRead, GivesTheLevelTurnedTo) {
  const ControlCase& c = GetParam();
  // Comes before the level is set, so the control's position replaces bits 10 to 12 of this value.
  CardWriteCodecRegister(&card, 41, c.before);
  CardSetKnobLevel(&card, c.level);
  ResetRecordingPorts();
  // From here the utility's port accesses reach this card. SSAddr below has to equal the card's
  // codec base, or they would miss it.
  AttachCardToPorts(&card);
  MixerSettings source = {};
  source.SSAddr = 0x530;
  EnableHardwareVolume(&source);
  EXPECT_EQ(ReadHardwareVolume(&source), c.level);
  // The card is a member of the fixture, so it is detached before it goes out of scope and the
  // ports are left without a stale pointer.
  AttachCardToPorts(nullptr);
  EXPECT_EQ(card.codecRegisters[41], c.enabled);
}

// The set-up turns on the bits of 0x201B, clears bit 2 and keeps the others. From 0x1234 at level
// 3, whose field is already 0x1000, it makes 0x323F and then 0x323B.
INSTANTIATE_TEST_SUITE_P(Levels, VolumeControlRead,
                         ::testing::Values(ControlCase{0x0000, 7, 0x201B},
                                           ControlCase{0xFFFF, 0, 0xFFFB},
                                           ControlCase{0x0300, 7, 0x231B},
                                           ControlCase{0x0000, 6, 0x241B},
                                           ControlCase{0x1234, 3, 0x323B},
                                           ControlCase{0x1C00, 1, 0x381B}),
                         CaseName());

TEST_F(CardModel, PowerOnState) {
  // SetUp has already reset the card, so these values are changed first to give the second reset
  // something to undo.
  card.sbRegisters[0x04] = 0x12;
  card.codecRegisters[41] = 0xFFFF;
  card.traceFile[0] = 'x';
  CardReset(&card);
  EXPECT_EQ(card.sbBase, 0x220);
  EXPECT_EQ(card.wssBase, 0x530);
  EXPECT_EQ(card.sbRegisters[0x04], 0);
  EXPECT_EQ(CardKnobLevel(&card), 7);
  EXPECT_EQ(card.traceFile[0], 0);
  // The power-on values in register order.
  const uint8_t tone[] = {0, 0, 6, 6, 0, 0, 5};
  EXPECT_EQ(memcmp(card.toneRegisters, tone, sizeof(tone)), 0);
}

}  // namespace
