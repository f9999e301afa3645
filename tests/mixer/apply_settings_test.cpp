#include "mixer/apply_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sim/card_model.h"
#include "tests/support/default_settings.h"
#include "tests/support/recording_console.h"
#include "tests/support/recording_ports.h"

namespace {

constexpr uint16_t kSb = 0x220;
constexpr uint16_t kSbIndex = kSb + 4;
constexpr uint16_t kSbData = kSb + 5;
constexpr uint16_t kWss = 0x530;
constexpr uint16_t kWssData = kWss + 2;
constexpr uint16_t kWssHigh = kWss + 3;
constexpr uint32_t kMixerAccesses = 15;
constexpr uint32_t kThroughThe3d = kMixerAccesses + 10;

const char kNotes[] =
    "\n\rNote: DOS games may directroy control the volume.\n\r"
    "      This utility has no effect on those games!\n\r";

// The tone frames in the trace, as (register, value): the bits are taken
// at the rising clock edges of each 84-write frame, after the two lead-in
// pulses. Frame writes select register 1 with the ready bit kept (0x81).
std::vector<std::pair<int, int>> ToneFramesSent() {
  std::vector<uint16_t> lines;
  std::vector<PortAccess> trace = RecordedAccesses();
  for (size_t i = 1; i < trace.size(); ++i) {
    if (trace[i].op == kOutByte && trace[i].port == kWssData &&
        trace[i - 1] == (PortAccess{kOutByte, kWss, 0x81})) {
      lines.push_back(trace[i].value & 3);
    }
  }
  std::vector<std::pair<int, int>> frames;
  EXPECT_EQ(lines.size() % 84, 0u);
  for (size_t start = 0; start + 84 <= lines.size(); start += 84) {
    std::vector<int> bits;
    for (size_t step = start + 1; step < start + 84; ++step) {
      if ((lines[step - 1] & 1) == 0 && (lines[step] & 1) != 0) {
        bits.push_back(lines[step] >> 1);
      }
    }
    EXPECT_EQ(bits.size(), 18u);
    int reg = 0;
    int value = 0;
    for (int bit = 0; bit < 8 && bits.size() == 18; ++bit) {
      reg |= bits[2 + bit] << bit;
      value |= bits[10 + bit] << bit;
    }
    frames.push_back({reg, value});
  }
  return frames;
}

class ApplySettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetRecordingPorts();
    SetPortReadValue(kWss, 0x80);  // the codec is always ready
    toneInitPending = 0;
  }
  std::string Apply(const MixerSettings& s, uint16_t sbPort = kSb,
                    uint16_t verbose = 0) {
    ResetRecordedOutput();
    status_ = ApplySettings(&s, sbPort, verbose);
    return TakeRecordedOutput();
  }
  uint16_t status_ = 0;  // of the last Apply
};

TEST_F(ApplySettingsTest, WorkedExampleWritesInOrderAndTheSetOnce) {
  const MixerSettings s = DefaultSettings(kWss);
  const std::vector<PortAccess> kExpected = {
      {kOutByte, kSbIndex, 0x04},   {kOutByte, kSbData, 0x88},
      {kInByte, kSbData, 0x88},     {kOutByte, kSbIndex, 0x26},
      {kOutByte, kSbData, 0x88},    {kOutByte, kSbIndex, 0x28},
      {kOutByte, kSbData, 0x88},    {kOutByte, kSbIndex, 0x2E},
      {kOutByte, kSbData, 0x88},    {kOutByte, kSbIndex, 0x0A},
      {kInByte, kSbData, 0x5B},     {kOutByte, kSbIndex, 0x0A},
      {kOutByte, kSbData, 0x5C},    {kOutByte, kSbIndex, 0x22},
      {kOutByte, kSbData, 0x88},    {kOutByte, kWss, 16},
      {kOutWord, kWssData, 0x1010}, {kOutByte, kWss, 39},
      {kInWord, kWssData, 0x1234},  {kOutByte, kWss, 39},
      {kOutWord, kWssData, 0x0434}, {kOutByte, kWss, 44},
      {kInWord, kWssData, 0xABCD},  {kOutByte, kWss, 44},
      {kOutWord, kWssData, 0xAB0D},
  };
  const std::vector<std::pair<int, int>> kPowerOnSet = {
      {64, 0}, {65, 0}, {66, 6}, {67, 6}, {68, 0}, {69, 0}, {70, 5}};
  for (int call = 1; call <= 2; ++call) {
    SCOPED_TRACE(testing::Message() << "apply " << call);
    ResetRecordingPorts();
    SetPortReadValue(kWss, 0x80);
    QueuePortRead(kSbData, 0x88);
    QueuePortRead(kSbData, 0x5B);
    QueuePortRead(kWssData, 0x1234);
    QueuePortRead(kWssData, 0xABCD);
    if (call == 1) toneInitPending = 1;
    EXPECT_EQ(Apply(s), "\n\r");
    std::vector<PortAccess> trace = RecordedAccesses();
    trace.resize(std::min(trace.size(), kExpected.size()));
    EXPECT_EQ(trace, kExpected);
    const std::vector<std::pair<int, int>> kNoFrames;
    EXPECT_EQ(ToneFramesSent(), call == 1 ? kPowerOnSet : kNoFrames);
    EXPECT_EQ(PortAccessCount(),
              kExpected.size() + (call == 1 ? 7 * (5 + 84 * 5) : 0));
    EXPECT_EQ(toneInitPending, 0);
  }
}

TEST_F(ApplySettingsTest, NoSoundBlasterPortTouchesNothing) {
  toneInitPending = 1;
  EXPECT_EQ(Apply(DefaultSettings(kWss), 0, 1),
            std::string(kNotes) +
                "\n\rError, Sound Blaster I/O address not known!\n\r");
  EXPECT_EQ(status_, 1);
  EXPECT_EQ(PortAccessCount(), 0u);
  EXPECT_EQ(toneInitPending, 1);
}

struct ReadBackCase {
  uint16_t read;
  bool passes;
};

TEST_F(ApplySettingsTest, WaveReadBackAllowsExactly17EitherWay) {
  const ReadBackCase kCases[] = {
      {0x88, true},  {0x99, true},  {0x77, true},
      {0x89, false}, {0x98, false}, {0x87, false},
  };
  for (const ReadBackCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "read " << std::hex << c.read);
    ResetRecordingPorts();
    QueuePortRead(kSbData, c.read);
    EXPECT_EQ(Apply(DefaultSettings(0)),
              c.passes ? "\n\r"
                       : "\n\rError, SB hardware may not exist at I/O port "
                         "220\n\r");
    EXPECT_EQ(status_, c.passes ? 0 : 1);
    EXPECT_EQ(PortAccessCount(), kMixerAccesses);  // the rest still runs
  }
}

struct MicCase {
  const char* name;
  uint16_t volume;
  uint8_t mute;
  uint16_t written;
};

TEST_F(ApplySettingsTest, MicInKeepsBits7To3AndTakesTwoLevelBits) {
  const MicCase kCases[] = {
      {"level 5", 5, 0, 0xFC},          {"level 1", 1, 0, 0xF8},
      {"level 9 cut to 7", 9, 0, 0xFE}, {"muted", 5, 1, 0xF8},
      {"mute 0xFF", 7, 0xFF, 0xF8},
  };
  for (const MicCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetRecordingPorts();
    QueuePortRead(kSbData, 0x88);
    QueuePortRead(kSbData, 0xFF);
    MixerSettings s = DefaultSettings(0);
    s.MicinVolume = c.volume;
    s.MicinMute = c.mute;
    Apply(s);
    const std::vector<PortAccess> kMic = {{kOutByte, kSbIndex, 0x0A},
                                          {kInByte, kSbData, 0xFF},
                                          {kOutByte, kSbIndex, 0x0A},
                                          {kOutByte, kSbData, c.written}};
    std::vector<PortAccess> trace = RecordedAccesses(9);
    trace.resize(4);
    EXPECT_EQ(trace, kMic);
  }
}

struct ThreeDCase {
  const char* name;
  uint16_t volume;
  uint16_t read39;
  uint16_t read44;
  uint16_t written39;
  uint16_t written44;
};

TEST_F(ApplySettingsTest, ThreeDLevelAndItsOffBits) {
  const ThreeDCase kCases[] = {
      {"off, bits set", 0, 0xFFFF, 0xFFFF, 0xF0FF, 0xFF7F},
      {"off, bits clear", 0, 0x0000, 0x0000, 0x1000, 0x0040},
      {"level 8 cut to 7", 8, 0xFFFF, 0xFFFF, 0xE7FF, 0xFF3F},
      {"level 3", 3, 0x0800, 0x0080, 0x0300, 0x0000},
  };
  for (const ThreeDCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetRecordingPorts();
    QueuePortRead(kWssData, c.read39);
    QueuePortRead(kWssData, c.read44);
    MixerSettings s = DefaultSettings(kWss);
    s.DDDVolume = c.volume;
    Apply(s);
    const std::vector<PortAccess> k3d = {
        {kOutByte, kWss, 39}, {kInWord, kWssData, c.read39},
        {kOutByte, kWss, 39}, {kOutWord, kWssData, c.written39},
        {kOutByte, kWss, 44}, {kInWord, kWssData, c.read44},
        {kOutByte, kWss, 44}, {kOutWord, kWssData, c.written44}};
    EXPECT_EQ(RecordedAccesses(kMixerAccesses + 2), k3d);
  }
}

struct XctlCase {
  uint16_t func0, status0, func1, status1;
  int lowByte;  // -1: registers 32 and 1 untouched
};

TEST_F(ApplySettingsTest, XctlStatesGoToRegister1ByByteAccesses) {
  const XctlCase kCases[] = {
      {1, 1, 0, 1, 0x02}, {0, 1, 1, 1, 0x01}, {1, 1, 1, 1, 0x03},
      {1, 0, 1, 0, 0x00}, {1, 3, 1, 2, 0x02}, {0, 1, 0, 1, -1},
  };
  for (const XctlCase& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << "XCTL0 " << c.func0 << "/" << c.status0 << ", XCTL1 "
                 << c.func1 << "/" << c.status1);
    ResetRecordingPorts();
    QueuePortRead(kWssData, 0, 2);  // registers 39 and 44
    QueuePortRead(kWssData, 0x0102);
    SetPortReadValue(kWssHigh, 0x40);
    MixerSettings s = DefaultSettings(kWss);
    s.xctl0Func = c.func0;
    s.xctl0Status = c.status0;
    s.xctl1Func = c.func1;
    s.xctl1Status = c.status1;
    Apply(s);
    std::vector<PortAccess> expected;
    if (c.lowByte >= 0) {
      expected = {{kOutByte, kWss, 32},
                  {kInWord, kWssData, 0x0102},
                  {kOutByte, kWss, 32},
                  {kOutWord, kWssData, 0x01F2},
                  {kOutByte, kWss, 1},
                  {kOutByte, kWssData, static_cast<uint16_t>(c.lowByte)},
                  {kInByte, kWssHigh, 0x40},
                  {kOutByte, kWssHigh, 0x41}};
    }
    EXPECT_EQ(RecordedAccesses(kThroughThe3d), expected);
  }
}

struct I2sCase {
  const char* name;
  uint16_t mode0, rate0, mode1, rate1;
  uint16_t rateRegister;  // 0: nothing of either input is written
  uint16_t setupWritten;  // register 32, read as 0xFFFF
  uint16_t levelRegister;
  uint16_t level;
};

TEST_F(ApplySettingsTest, I2sInputsNeedAModeAndARateAbove4000) {
  const I2sCase kCases[] = {
      {"rate 4000 does not qualify", 2, 4000, 3, 4000, 0, 0, 0, 0},
      {"mode 0 does not qualify", 0, 44100, 0, 44100, 0, 0, 0, 0},
      {"input 0 at 4001", 2, 4001, 0, 0, 36, 0xFFFE, 7, 0x1C1C},
      {"input 0, mode cut, rate unsigned", 5, 0xFFFF, 0, 0, 36, 0xFFFD, 7,
       0x1C1C},
      {"input 1, mode 1", 0, 0, 1, 44100, 35, 0xFFF7, 6, 0x0808},
      {"input 1, mode 2", 0, 0, 2, 8000, 35, 0xFFFB, 6, 0x0808},
  };
  for (const I2sCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetRecordingPorts();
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
                  {kOutWord, kWssData, c.level}};
    }
    EXPECT_EQ(RecordedAccesses(kThroughThe3d), expected);
  }
}

TEST_F(ApplySettingsTest, VideoLevelOnlyWithItsFunction) {
  MixerSettings s = DefaultSettings(kWss);
  s.VidFunc = 1;
  s.VidVolume = 6;
  s.VidMute = 1;
  Apply(s);
  const std::vector<PortAccess> kVideo = {{kOutByte, kWss, 17},
                                          {kOutWord, kWssData, 0x8888}};
  std::vector<PortAccess> trace = RecordedAccesses(kMixerAccesses + 2);
  trace.resize(2);
  EXPECT_EQ(trace, kVideo);
  EXPECT_EQ(PortAccessCount(), kThroughThe3d + 2);
}

struct ToneCase {
  uint16_t bass;
  uint16_t treble;
  int sentBass;
  int sentTreble;
};

TEST_F(ApplySettingsTest, BassAndTrebleTakeTheLowByteCutTo12) {
  const ToneCase kCases[] = {
      {13, 12, 12, 12},
      {256, 0, 0, 0},
      {268, 0x0105, 12, 5},
      {4, 9, 4, 9},
  };
  for (const ToneCase& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << "bass " << c.bass << ", treble " << c.treble);
    ResetRecordingPorts();
    SetPortReadValue(kWss, 0x80);
    MixerSettings s = DefaultSettings(kWss);
    s.xcToneCircuit = 1;
    s.Bass = c.bass;
    s.Treble = c.treble;
    Apply(s);
    const std::vector<std::pair<int, int>> kFrames = {{66, c.sentBass},
                                                      {67, c.sentTreble}};
    EXPECT_EQ(ToneFramesSent(), kFrames);
  }
}

TEST_F(ApplySettingsTest, WithoutWssPortTheSetIsDroppedAndOnlyTheMixerDumped) {
  toneInitPending = 1;
  QueuePortRead(kSbData, 0x88);
  QueuePortRead(kSbData, 0xFF);
  QueuePortRead(kSbData, 0xEE);
  QueuePortRead(kSbData, 0x0A);
  QueuePortRead(kSbData, 0x88);
  MixerSettings s = DefaultSettings(0);
  s.xcToneCircuit = 1;
  EXPECT_EQ(Apply(s, kSb, 1), std::string(kNotes) +
                                  "\n\r"
                                  "Please specify the WSS port address\n\r"
                                  "for configuration of the MPU401 volume!\n\r"
                                  "SB port=220\n\r"
                                  "SB wave mixer reg=ee\n\r"
                                  "SB opl3 mixer reg=0a\n\r"
                                  "SB index22h=88\n\r");
  EXPECT_EQ(toneInitPending, 0);
  EXPECT_EQ(PortAccessCount(), kMixerAccesses + 6);
}

TEST_F(ApplySettingsTest, VerboseEndsWithTheFullDump) {
  QueuePortRead(kSbData, 0x88);
  QueuePortRead(kSbData, 0xFF);
  QueuePortRead(kSbData, 0xEE);
  QueuePortRead(kSbData, 0x0A);
  QueuePortRead(kSbData, 0x88);
  QueuePortRead(kWssData, 0, 2);  // registers 39 and 44
  QueuePortRead(kWssData, 0x77);  // the raw byte at base + 2
  QueuePortRead(kWssData, 0x0404);
  EXPECT_EQ(Apply(DefaultSettings(kWss), kSb, 1),
            std::string(kNotes) +
                "\n\r"
                "WSS port=530\n\r"
                "WSS base0=80\n\rWSS base1=ff\n\rWSS base2=77\n\r"
                "WSS base3=ff\n\rWSS base4=ff\n\rWSS base5=ff\n\r"
                "WSS base6=ff\n\rWSS base7=ff\n\r"
                "mpu401 mixer reg=0404\n\r"
                "SB port=220\n\r"
                "SB wave mixer reg=ee\n\r"
                "SB opl3 mixer reg=0a\n\r"
                "SB index22h=88\n\r");
}

struct CardReadBackCase {
  const char* name;
  uint8_t present;
  uint8_t readback;
  bool passes;
};

TEST_F(ApplySettingsTest, CardsThatAnswer17OffStillCount) {
  const CardReadBackCase kCases[] = {
      {"exact", 1, kSbReadbackExact, true},
      {"plus 17", 1, kSbReadbackPlus17, true},
      {"minus 17", 1, kSbReadbackMinus17, true},
      {"no card", 0, kSbReadbackExact, false},
  };
  for (const CardReadBackCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CardState* card = AttachPowerOnCard();
    card->sbPresent = c.present;
    card->sbReadback = c.readback;
    EXPECT_EQ(Apply(DefaultSettings(kWss)),
              c.passes ? "\n\r"
                       : "\n\rError, SB hardware may not exist at I/O port "
                         "220\n\r");
    EXPECT_EQ(status_, c.passes ? 0 : 1);
  }
}

TEST_F(ApplySettingsTest, OnTheCardFramesLeaveTheXctlBitsHighOnlyWhenSent) {
  static CardState card;
  CardReset(&card);
  for (uint16_t reg = 64; reg <= 70; ++reg) CardSetToneRegister(&card, reg, 9);
  CardWriteCodecRegister(&card, 1, 0x4000);
  ResetRecordingPorts();
  AttachCardToPorts(&card);
  MixerSettings s = DefaultSettings(kWss);
  s.xctl0Func = s.xctl1Func = s.xctl1Status = 1;
  toneInitPending = 1;
  EXPECT_EQ(Apply(s), "\n\r");
  const uint8_t kMixer[][2] = {{0x04, 0x88}, {0x26, 0x88}, {0x28, 0x88},
                               {0x2E, 0x88}, {0x0A, 0x04}, {0x22, 0x88}};
  for (const auto& reg : kMixer) EXPECT_EQ(card.sbRegisters[reg[0]], reg[1]);
  const uint16_t kCodec[][2] = {
      {16, 0x1010}, {39, 0x0400}, {44, 0x0000}, {32, 0x00F0}, {1, 0x4103}};
  for (const auto& reg : kCodec) EXPECT_EQ(card.codecRegisters[reg[0]], reg[1]);
  const uint8_t kPowerOnSet[] = {0, 0, 6, 6, 0, 0, 5};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(card.toneRegisters[i], kPowerOnSet[i]);
  EXPECT_EQ(card.toneFramesTaken, 7);
  EXPECT_EQ(card.toneFramesBroken, 0);

  // Later calls without frames keep the XCTL states; with the tone chip
  // fitted every call ends in frames again.
  Apply(s);
  EXPECT_EQ(card.codecRegisters[1], 0x4101);
  s.xcToneCircuit = 1;
  s.Bass = 11;
  s.Treble = 2;
  Apply(s);
  EXPECT_EQ(card.codecRegisters[1], 0x4103);
  EXPECT_EQ(card.toneRegisters[2], 11);
  EXPECT_EQ(card.toneRegisters[3], 2);
  EXPECT_EQ(card.toneFramesTaken, 9);
}

}  // namespace
