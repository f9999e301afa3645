// The apply step on the codec: the 3D level and its off bits, the XCTL
// outputs, the I2S inputs and the video level, each found in the trace by
// the registers it selects.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "mixer/apply_settings.h"
#include "sim/card_model.h"
#include "tests/support/apply_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/default_settings.h"
#include "tests/support/recording_ports.h"

namespace {

// The mixer, register 16 and the 3D's two registers: every apply with a
// WSS port and nothing else enabled; and the read that sees the codec.
constexpr uint32_t kThroughThe3d = kMixerAccesses + 10;
constexpr uint32_t kCodecCheck = 1;

// What registers 39 and 44 hold before the apply, and what must be written back for the given
// level.
struct ThreeDCase {
  const char* name;
  uint16_t volume;
  uint16_t read39;
  uint16_t read44;
  uint16_t written39;
  uint16_t written44;
};

void PrintTo(const ThreeDCase& c, std::ostream* out) {
  *out << c.name;
}

// The shared fixture takes no parameter, so the interface adds one without a second test base
// class.
class ThreeD : public ApplySettingsTest,
               public testing::WithParamInterface<ThreeDCase> {};

TEST_P(ThreeD, LevelAndItsOffBits) {
  const ThreeDCase& c = GetParam();
  QueuePortRead(kWssData, c.read39);
  QueuePortRead(kWssData, c.read44);
  MixerSettings s = DefaultSettings(kWss);
  s.DDDVolume = c.volume;
  Apply(s);
  const std::vector<PortAccess> k3d = {
      {kOutByte, kWss, 39}, {kInWord, kWssData, c.read39},
      {kOutByte, kWss, 39}, {kOutWord, kWssData, c.written39},
      {kOutByte, kWss, 44}, {kInWord, kWssData, c.read44},
      {kOutByte, kWss, 44}, {kOutWord, kWssData, c.written44},
      CodecCheckRead(44)};
  EXPECT_EQ(AccessesAfterRegister(kCodecChip, 16), k3d);
}

// The level goes into bits 11-8 of register 39 and is cut to 7 at most. Level 0 also sets bit 12
// there and bit 6 of register 44; another level clears both. Bit 7 of register 44 is cleared
// either way. So level 3 turns 0x0800 into 0x0300, and level 0 turns 0xFFFF into 0xF0FF and
// 0xFF7F.
INSTANTIATE_TEST_SUITE_P(
    Levels, ThreeD,
    testing::Values(
        ThreeDCase{"off, bits set", 0, 0xFFFF, 0xFFFF, 0xF0FF, 0xFF7F},
        ThreeDCase{"off, bits clear", 0, 0x0000, 0x0000, 0x1000, 0x0040},
        ThreeDCase{"level 8 cut to 7", 8, 0xFFFF, 0xFFFF, 0xE7FF, 0xFF3F},
        ThreeDCase{"level 3", 3, 0x0800, 0x0080, 0x0300, 0x0000}),
    CaseName());

struct XctlCase {
  uint16_t func0, status0, func1, status1;
  int lowByte;  // -1: registers 32 and 1 untouched
};

void PrintTo(const XctlCase& c, std::ostream* out) {
  *out << "XCTL0 " << c.func0 << " " << c.status0 << " XCTL1 " << c.func1 << " "
       << c.status1;
}

class Xctl : public ApplySettingsTest,
             public testing::WithParamInterface<XctlCase> {};

TEST_P(Xctl, StatesGoToRegister1ByByteAccesses) {
  const XctlCase& c = GetParam();
  QueuePortRead(kWssData, 0, 2);  // registers 39 and 44
  QueuePortRead(kWssData, 0x0102);
  SetPortReadValue(kWssHigh, 0x40);
  MixerSettings s = DefaultSettings(kWss);
  s.xctl0Func = c.func0;
  s.xctl0Status = c.status0;
  s.xctl1Func = c.func1;
  s.xctl1Status = c.status1;
  Apply(s);
  // The check's read counts with register 44 when nothing follows it.
  std::vector<PortAccess> expected;
  if (c.lowByte >= 0) {
    expected = {{kOutByte, kWss, 32},
                {kInWord, kWssData, 0x0102},
                {kOutByte, kWss, 32},
                {kOutWord, kWssData, 0x01F2},
                {kOutByte, kWss, 1},
                {kOutByte, kWssData, static_cast<uint16_t>(c.lowByte)},
                {kInByte, kWssHigh, 0x40},
                {kOutByte, kWssHigh, 0x41},
                CodecCheckRead(1)};
  }
  EXPECT_EQ(AccessesAfterRegister(kCodecChip, 44), expected);
}

// XCTL0 is bit 1 and XCTL1 bit 0 of the low byte. An output without its function sends 0 even with
// status 1, and only the lowest bit of a status counts: 3 and 2 give 0x02. With both functions off
// nothing is written.
INSTANTIATE_TEST_SUITE_P(
    States, Xctl,
    testing::Values(XctlCase{1, 1, 0, 1, 0x02}, XctlCase{0, 1, 1, 1, 0x01},
                    XctlCase{1, 1, 1, 1, 0x03}, XctlCase{1, 0, 1, 0, 0x00},
                    XctlCase{1, 3, 1, 2, 0x02}, XctlCase{0, 1, 0, 1, -1}),
    CaseName());

struct I2sCase {
  const char* name;
  uint16_t mode0, rate0, mode1, rate1;
  uint16_t rateRegister;  // 0: nothing of either input is written
  uint16_t setupWritten;  // register 32, read as 0xFFFF
  uint16_t levelRegister;
  uint16_t level;
};

void PrintTo(const I2sCase& c, std::ostream* out) {
  *out << c.name;
}

class I2sInputs : public ApplySettingsTest,
                  public testing::WithParamInterface<I2sCase> {};

TEST_P(I2sInputs, NeedAModeAndARateAbove4000) {
  const I2sCase& c = GetParam();
  MixerSettings s = DefaultSettings(kWss);
  s.I2S0Mode = c.mode0;
  s.I2S0SampleRate = c.rate0;
  s.I2S1Mode = c.mode1;
  s.I2S1SampleRate = c.rate1;
  s.I2S1Volume = 6;
  Apply(s);
  std::vector<PortAccess> expected;
  if (c.rateRegister != 0) {
    const uint16_t rate = c.rateRegister == 36 ? c.rate0 : c.rate1;
    expected = {{kOutByte, kWss, c.rateRegister},
                {kOutWord, kWssData, rate},
                {kOutByte, kWss, 32},
                {kInWord, kWssData, 0xFFFF},
                {kOutByte, kWss, 32},
                {kOutWord, kWssData, c.setupWritten},
                {kOutByte, kWss, c.levelRegister},
                {kOutWord, kWssData, c.level},
                CodecCheckRead(c.levelRegister)};
  }
  EXPECT_EQ(AccessesAfterRegister(kCodecChip, 44), expected);
}

// The mode's low two bits go to bits 1-0 of register 32 for input 0 and to bits 3-2 for input 1.
// Mode 5 is cut to 1, so 0xFFFF becomes 0xFFFD; input 1 in mode 2 gives 0xFFFB. The rate 0xFFFF
// must count as 65535, since as a signed number it would be -1 and fail the limit.
INSTANTIATE_TEST_SUITE_P(
    Inputs, I2sInputs,
    testing::Values(
        I2sCase{"rate 4000 does not qualify", 2, 4000, 3, 4000, 0, 0, 0, 0},
        I2sCase{"mode 0 does not qualify", 0, 44100, 0, 44100, 0, 0, 0, 0},
        I2sCase{"input 0 at 4001", 2, 4001, 0, 0, 36, 0xFFFE, 7, 0x1C1C},
        I2sCase{"input 0, mode cut, rate unsigned", 5, 0xFFFF, 0, 0, 36, 0xFFFD,
                7, 0x1C1C},
        I2sCase{"input 1, mode 1", 0, 0, 1, 44100, 35, 0xFFF7, 6, 0x0808},
        I2sCase{"input 1, mode 2", 0, 0, 2, 8000, 35, 0xFFFB, 6, 0x0808}),
    CaseName());

TEST_F(ApplySettingsTest, VideoLevelOnlyWithItsFunction) {
  MixerSettings s = DefaultSettings(kWss);
  s.VidFunc = 1;
  s.VidVolume = 6;
  s.VidMute = 1;
  Apply(s);
  const std::vector<PortAccess> kVideo = {{kOutByte, kWss, 17},
                                          {kOutWord, kWssData, 0x8888}};
  EXPECT_EQ(RegisterAccesses(kCodecChip, 17), kVideo);
  EXPECT_EQ(PortAccessCount(), kThroughThe3d + 2 + kCodecCheck);
}

// After its writes the apply reads the codec's index port once: a codec
// shows the register selected last there. Where none does, one line names
// the port and the status is 1; the writes go to the same ports, in the
// same order, as to a codec.
struct AnswerCase {
  const char* name;
  uint16_t codecAt;  // the simulated card's codec
  uint8_t ready;     // the card's CardCodecReady
  uint16_t port;     // SSAddr
  const char* line;  // the line said, or null
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
  *out << c.name;
}

class CodecAnswer : public ApplySettingsTest,
                    public testing::WithParamInterface<AnswerCase> {
 protected:
  // The ports written by one apply at port, in order, with the card's
  // codec at codecAt.
  std::vector<uint32_t> Writes(const AnswerCase& c, uint16_t codecAt,
                               std::string* printed) {
    CardState* card = AttachPowerOnCard();
    card->wssBase = codecAt;
    card->codecReady = c.ready;
    MixerSettings s = DefaultSettings(c.port);
    s.xcToneCircuit = 1;
    toneInitPending = 1;
    *printed = Apply(s);
    std::vector<uint32_t> writes;
    for (const PortAccess& access : RecordedAccesses()) {
      if (access.op == kOutByte || access.op == kOutWord) {
        writes.push_back(access.op << 16 | access.port);
      }
    }
    return writes;
  }
};

TEST_P(CodecAnswer, IsSeenAfterTheWrites) {
  const AnswerCase& c = GetParam();
  std::string answered;
  std::vector<uint32_t> toACodec = Writes(c, c.port, &answered);
  std::string printed;
  std::vector<uint32_t> writes = Writes(c, c.codecAt, &printed);
  uint16_t status = status_;
  const std::string kNoCodec = "Error, no WSS codec answers at port";
  EXPECT_EQ(c.line != nullptr, printed.find(kNoCodec) != std::string::npos)
      << printed;
  if (c.line != nullptr) {
    EXPECT_EQ(answered + c.line + "\n\r", printed);
    EXPECT_EQ(1, status);
  }
  EXPECT_EQ(toACodec, writes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodecAnswer,
    testing::Values(AnswerCase{"codec at the port", 0x530, kCodecReadyAlways,
                               0x530, nullptr},
                    AnswerCase{"codec never ready", 0x530, kCodecReadyNever,
                               0x530, nullptr},
                    AnswerCase{"codec at another port", 0x530,
                               kCodecReadyAlways, 0x604,
                               "Error, no WSS codec answers at port 604"},
                    AnswerCase{"nothing at the port", 0xF000, kCodecReadyAlways,
                               0xE80,
                               "Error, no WSS codec answers at port e80"}),
    CaseName());

}  // namespace
