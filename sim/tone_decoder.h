// The tone chip's receiver: a bit-level decoder of the two bus lines, clock
// and data, as the chip sees them on bits 0 and 1 of codec register 1.
#ifndef SIM_TONE_DECODER_H_
#define SIM_TONE_DECODER_H_

#include <stdint.h>

// Where the decoder stands inside a frame.
enum ToneDecoderPhase : uint8_t {
  kToneIdle,          // waiting for the first lead-in pulse
  kToneLeadIn,        // one lead-in pulse seen; the next carries the start
  kToneRegisterBits,  // register bits, LSB first; bit 7 ends in the separator
  kToneValueBits,     // value bits, LSB first; bit 7 ends in the end pattern
};

// Plain data, so that it can live in the shared state file.
struct ToneDecoder {
  uint8_t clock;  // the line levels last seen, 0 or 1
  uint8_t data;
  uint8_t phase;        // a ToneDecoderPhase
  uint8_t bitCount;     // bits of the current byte taken so far
  uint8_t reg;          // the register number being received
  uint8_t value;        // the value being received
  uint8_t sampled;      // the data level at the last rising clock
  uint8_t dataToggles;  // data changes since that rising clock
};

// What one change of the lines completed.
enum ToneEvent : uint8_t {
  kToneNothing,  // nothing complete yet
  kToneFrame,    // a well-formed frame: reg and value hold it
  kToneBroken,   // a frame that had begun was malformed and is dropped
};

struct ToneResult {
  ToneEvent event;
  uint8_t reg;
  uint8_t value;
};

// Lines low, no frame begun.
void ToneDecoderReset(ToneDecoder* decoder);
// Takes the new levels of the lines (bit 0 clock, bit 1 data); levels equal
// to the last ones are no event.
ToneResult ToneDecoderObserve(ToneDecoder* decoder, uint16_t lines);
// True when lines are the levels last seen, so that ToneDecoderObserve
// would take them as no event and change nothing.
inline bool ToneLinesHeld(const ToneDecoder* decoder, uint16_t lines) {
  return decoder->clock == (lines & 1) && decoder->data == ((lines >> 1) & 1);
}

#endif  // SIM_TONE_DECODER_H_
