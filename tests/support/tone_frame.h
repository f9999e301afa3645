// The tone chip's frame as line levels, for the decoder's tests and its fuzz
// target. It is written out here step by step, apart from the bus's own
// table of steps, so that each of the two checks the other.
#ifndef TESTS_SUPPORT_TONE_FRAME_H_
#define TESTS_SUPPORT_TONE_FRAME_H_

#include <stdint.h>

#include <initializer_list>
#include <vector>

using ToneSteps = std::vector<uint16_t>;  // bit 1 data, bit 0 clock

// The levels as "data clock" digits: L(1, 0) is data high, clock low.
constexpr uint16_t L(int data, int clock) {
  return static_cast<uint16_t>(data * 2 + clock);
}

inline void AddSteps(ToneSteps* steps, std::initializer_list<uint16_t> pairs) {
  steps->insert(steps->end(), pairs.begin(), pairs.end());
}

inline ToneSteps ToneFrame(uint8_t reg, uint8_t value) {
  ToneSteps s;
  AddSteps(&s, {L(1, 0), L(1, 1), L(1, 0), L(1, 1)});  // lead-in
  // The start, and the clock falls.
  AddSteps(&s, {L(0, 1), L(1, 1), L(0, 1), L(1, 1), L(0, 1), L(0, 0)});
  for (int k = 0; k < 7; ++k) {  // register bits 0 to 6
    int r = (reg >> k) & 1;
    AddSteps(&s, {L(r, 0), L(r, 1), L(0, 1), L(0, 0)});
  }
  int r7 = reg >> 7;
  AddSteps(&s, {L(r7, 0), L(r7, 1), L(r7, 1)});
  // The separator between the register and the value.
  AddSteps(&s, {L(0, 1), L(1, 1), L(0, 1), L(1, 1), L(0, 1), L(1, 1), L(1, 0)});
  for (int k = 0; k < 7; ++k) {  // value bits 0 to 6
    int v = (value >> k) & 1;
    AddSteps(&s, {L(v, 0), L(v, 1), L(1, 1), L(1, 0)});
  }
  int v7 = value >> 7;
  AddSteps(&s, {L(v7, 0), L(v7, 1)});
  AddSteps(&s, {L(0, 1), L(1, 1), L(0, 1), L(1, 1), L(0, 1), L(1, 1)});  // end
  return s;
}

#endif  // TESTS_SUPPORT_TONE_FRAME_H_
