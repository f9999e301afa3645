// The tone chip's frame: a register number and a value, each least
// significant bit first, clocked out on two bits of codec register 1.
#include "hw/tone_bus.h"

#include "hw/codec_access.h"
#include "hw/codec_regs.h"

// One step's levels as (data, clock): each line low or high, or the data
// line taken from the bit that the row carries.
static constexpr uint8_t kClk = kToneBusClock;
static constexpr uint8_t kDat = kToneBusData;
static constexpr uint8_t kBit = 0x04;
static constexpr uint8_t k00 = 0;
static constexpr uint8_t k01 = kClk;
static constexpr uint8_t k10 = kDat;
static constexpr uint8_t k11 = kDat | kClk;
static constexpr uint8_t kB0 = kBit;
static constexpr uint8_t kB1 = kBit | kClk;

enum FrameSource : uint8_t { kFixed, kRegisterBits, kValueBits };

// A row of the frame: its steps, sent once (kFixed) or once per bit of the
// register number or the value, from firstBit on.
struct FrameRow {
  FrameSource source;
  uint8_t firstBit;
  uint8_t bitCount;
  uint8_t stepCount;
  uint8_t steps[6];
};

// The chip latches a bit on each rising clock. Inside the bytes the data
// line moves while the clock is high (low after a register bit, high after
// a value bit); the start, separator and end patterns do the same.
static constexpr FrameRow kFrameRows[] = {
    {kFixed, 0, 1, 4, {k10, k11, k10, k11}},            // lead-in
    {kFixed, 0, 1, 5, {k01, k11, k01, k11, k01}},       // start
    {kFixed, 0, 1, 1, {k00}},                           // clock falls
    {kRegisterBits, 0, 7, 4, {kB0, kB1, k01, k00}},     // R0 to R6
    {kRegisterBits, 7, 1, 3, {kB0, kB1, kB1}},          // R7
    {kFixed, 0, 1, 6, {k01, k11, k01, k11, k01, k11}},  // separator
    {kFixed, 0, 1, 1, {k10}},                           // clock falls
    {kValueBits, 0, 7, 4, {kB0, kB1, k11, k10}},        // V0 to V6
    {kValueBits, 7, 1, 2, {kB0, kB1}},                  // V7
    {kFixed, 0, 1, 6, {k01, k11, k01, k11, k01, k11}},  // end, lines high
};

static constexpr uint16_t CountFrameSteps() {
  uint16_t steps = 0;
  for (const FrameRow& row : kFrameRows) steps += row.bitCount * row.stepCount;
  return steps;
}
static_assert(CountFrameSteps() == 84, "a frame is 84 writes of register 1");
static_assert(kFrameRows[sizeof kFrameRows / sizeof kFrameRows[0] - 1]
                      .steps[5] == kToneBusIdle,
              "a frame leaves both lines high");

// The bus lines of one step, as bits 1 (data) and 0 (clock).
static uint16_t StepLevels(uint8_t step, uint16_t bit) {
  uint16_t levels = step & k11;
  if ((step & kBit) != 0 && bit != 0) levels |= kToneBusData;
  return levels;
}

void WriteToneRegister(uint16_t base, uint16_t reg, uint16_t value) {
  uint16_t held = ReadCodecRegisterWhenReady(base, kCodecXctl) & kToneBusKeep;
  for (const FrameRow& row : kFrameRows) {
    uint16_t byte = row.source == kRegisterBits ? reg
                    : row.source == kValueBits  ? value
                                                : 0;
    for (uint8_t bit = row.firstBit; bit < row.firstBit + row.bitCount; ++bit) {
      uint16_t level = (byte >> bit) & 1;
      for (uint8_t step = 0; step < row.stepCount; ++step) {
        WriteCodecRegisterWhenReady(base, kCodecXctl,
                                    held | StepLevels(row.steps[step], level));
      }
    }
  }
}
