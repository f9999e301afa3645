// The apply step as a whole: the order of its writes, what it skips
// without a port, and the /DEBUG dump at its end. The chips' own parts are
// in apply_settings_*_test.cpp.
#include "mixer/apply_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/apply_fixture.h"
#include "tests/support/default_settings.h"
#include "tests/support/recording_ports.h"

namespace {

// Each test scripts the values that the ports will return, runs Apply from the fixture, and
// compares the printed text, the status and the recorded accesses. Reads queued for a port are
// used up in order, so they must be queued in the order in which the apply, and then the dump,
// reads that port. The global toneInitPending carries state from one apply to the next: a test
// sets it to 1 beforehand and looks afterwards at whether the apply cleared it.
const char kNotes[] =
    "\n\rNote: DOS games may directroy control the volume.\n\r"
    "      This utility has no effect on those games!\n\r";

TEST_F(ApplySettingsTest, WorkedExampleWritesInOrderAndTheSetOnce) {
  const MixerSettings s = DefaultSettings(kWss);
  // Three registers are read before they are written, because part of each belongs to the card.
  // Mixer 0x0A keeps its high four bits (5B becomes 5C), codec 39 takes level 4 in bits 8 to 11
  // and loses bit 12 (1234 becomes 0434), and codec 44 loses bits 6 and 7 (ABCD becomes AB0D).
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
    EchoIndexPort(kWss, 0x80);
    QueuePortRead(kSbData, 0x88);
    QueuePortRead(kSbData, 0x5B);
    QueuePortRead(kWssData, 0x1234);
    QueuePortRead(kWssData, 0xABCD);
    // Set before the first apply alone, so the second proves that the first one cleared it.
    if (call == 1) toneInitPending = 1;
    EXPECT_EQ(Apply(s), "\n\r");
    std::vector<PortAccess> trace = RecordedAccesses();
    // Drops what follows the listed writes. The min keeps a short trace short; a plain resize
    // would pad it with made-up entries.
    trace.resize(std::min(trace.size(), kExpected.size()));
    EXPECT_EQ(trace, kExpected);
    const std::vector<std::pair<int, int>> kNoFrames;
    EXPECT_EQ(ToneFramesSent(), call == 1 ? kPowerOnSet : kNoFrames);
    // The codec's writes, the frames, then the one read that sees the
    // codec.
    EXPECT_EQ(PortAccessCount(),
              kExpected.size() + (call == 1 ? 7 * (5 + 84 * 5) : 0) + 1);
    // The tone frames leave codec register 1 selected; without them the last one selected is 44.
    EXPECT_EQ(RecordedAccesses().back(), CodecCheckRead(call == 1 ? 1 : 44));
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
  // The early exit leaves the set pending, so it is not lost to an apply that never reached a
  // port.
  EXPECT_EQ(toneInitPending, 1);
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
  // The six extra accesses are the dump's: an index write and a data read for each of three mixer
  // registers.
  EXPECT_EQ(PortAccessCount(), kMixerAccesses + 6);
}

TEST_F(ApplySettingsTest, VerboseEndsWithTheFullDump) {
  QueuePortRead(kSbData, 0x88);
  QueuePortRead(kSbData, 0xFF);
  QueuePortRead(kSbData, 0xEE);
  QueuePortRead(kSbData, 0x0A);
  QueuePortRead(kSbData, 0x88);
  QueuePortRead(kWssData, 0, 2);  // registers 39 and 44
  // The dump reads the eight ports raw before it selects the MPU401 register, so this value must
  // come before 0x0404. Base 0 shows ac, which is register 44 (2C hex) with bit 7 set.
  QueuePortRead(kWssData, 0x77);  // the raw byte at base + 2
  QueuePortRead(kWssData, 0x0404);
  EXPECT_EQ(Apply(DefaultSettings(kWss), kSb, 1),
            std::string(kNotes) +
                "\n\r"
                "WSS port=530\n\r"
                "WSS base0=ac\n\rWSS base1=ff\n\rWSS base2=77\n\r"
                "WSS base3=ff\n\rWSS base4=ff\n\rWSS base5=ff\n\r"
                "WSS base6=ff\n\rWSS base7=ff\n\r"
                "mpu401 mixer reg=0404\n\r"
                "SB port=220\n\r"
                "SB wave mixer reg=ee\n\r"
                "SB opl3 mixer reg=0a\n\r"
                "SB index22h=88\n\r");
}

}  // namespace
