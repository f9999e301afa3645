// Shared by the tests of the apply step: the card's ports, a fixture that
// applies a record and keeps what it printed, and the trace read back by
// register: the accesses that one register of a chip got, found by the
// write that selects it, and the frames that reached the tone chip.
#ifndef TESTS_SUPPORT_APPLY_FIXTURE_H_
#define TESTS_SUPPORT_APPLY_FIXTURE_H_

#include <gtest/gtest.h>
#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "mixer/apply_settings.h"
#include "settings/mixer_settings.h"
#include "tests/support/recording_console.h"
#include "tests/support/recording_ports.h"

constexpr uint16_t kSb = 0x220;
constexpr uint16_t kSbIndex = kSb + 4;
constexpr uint16_t kSbData = kSb + 5;
constexpr uint16_t kWss = 0x530;
constexpr uint16_t kWssData = kWss + 2;
constexpr uint16_t kWssHigh = kWss + 3;
// The Sound Blaster mixer's part of every apply.
constexpr uint32_t kMixerAccesses = 15;

// The apply's last codec access: one read of the index port, where the
// codec shows the register selected last (and its ready bit).
inline PortAccess CodecCheckRead(uint16_t lastIndex) {
  return {kInByte, kWss, static_cast<uint16_t>(0x80 | lastIndex)};
}

// A chip behind an index port: the index port and its last data port.
struct IndexedChip {
  uint16_t indexPort;
  uint16_t lastPort;
};
constexpr IndexedChip kSbMixerChip = {kSbIndex, kSbData};
constexpr IndexedChip kCodecChip = {kWss, kWssHigh};

// The accesses of register index of chip: from the first write of index to
// the index port on, every access to the chip's ports up to the next
// selection of another register or an access elsewhere. None when the
// register was never selected.
std::vector<PortAccess> RegisterAccesses(const IndexedChip& chip,
                                         uint16_t index);
// Every access after those (all of them when the register was never
// selected).
std::vector<PortAccess> AccessesAfterRegister(const IndexedChip& chip,
                                              uint16_t index);

// The tone frames in the trace, as (register, value).
std::vector<std::pair<int, int>> ToneFramesSent();

class ApplySettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetRecordingPorts();
    EchoIndexPort(kWss, 0x80);  // a codec, always ready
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

#endif  // TESTS_SUPPORT_APPLY_FIXTURE_H_
