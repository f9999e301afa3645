// The tone decoder from any state, fed any line levels, then one whole
// frame: the frame is heard, at its last step, whatever came before it.
// The input is the decoder's state, the frame's register and value, and
// then one step a byte (bit 0 clock, bit 1 data).
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "sim/tone_decoder.h"
#include "tests/support/tone_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ToneDecoder decoder;
  if (size < sizeof(decoder) + 2) return 0;
  memcpy(&decoder, data, sizeof(decoder));
  const uint8_t reg = data[sizeof(decoder)];
  const uint8_t value = data[sizeof(decoder) + 1];
  for (size_t i = sizeof(decoder) + 2; i < size; ++i)
    ToneDecoderObserve(&decoder, data[i] & 3);
  ToneSteps frame = ToneFrame(reg, value);
  for (size_t i = 0; i < frame.size(); ++i) {
    ToneResult result = ToneDecoderObserve(&decoder, frame[i]);
    const bool last = i + 1 == frame.size();
    if ((result.event == kToneFrame) != last) abort();
    if (last && (result.reg != reg || result.value != value)) abort();
  }
  return 0;
}
