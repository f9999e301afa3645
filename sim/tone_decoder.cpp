// The tone chip's receiver. The chip sees only changes of its two lines: it
// samples the data line at each rising clock, and the framing patterns are
// data changes while the clock is high. So the decoder looks at one clock-high
// period at a time: the data level when the clock rose, how often the data
// line changed while the clock stayed high, and the level it held when the
// clock fell. Each part of a frame has one shape of period:
//
//   lead-in pulse          rose with data high, no change
//   second lead-in pulse   rose with data high, 5 changes (the start
//                          pattern), fell with data low
//   register bit 0-6       rose with the bit, one change back to low after a
//                          1, fell with data low
//   register bit 7         rose with the bit, then the separator: fell with
//                          data high after 6 changes (bit 1) or 5 (bit 0)
//   value bit 0-6          rose with the bit, one change up to high after a
//                          0, fell with data high
//   value bit 7            rose with the bit, then the end pattern: complete
//                          at the 6th change (bit 1) or the 5th (bit 0)
//
// Any other shape breaks the frame; the period that broke it may itself
// begin a new one, so a sender that restarts is heard at once. The start
// pattern after a lead-in pulse begins a frame wherever the decoder stands:
// the lead-in pulses of a frame that follows a cut one have the shape of
// value bits of 1, so a cut in the value half would otherwise take them as
// its own and lose the frame that follows.
#include "sim/tone_decoder.h"

static constexpr uint8_t kBitsPerByte = 8;
static constexpr uint8_t kStartToggles = 5;
static constexpr uint8_t kPatternTogglesAfterOne = 6;
static constexpr uint8_t kPatternTogglesAfterZero = 5;

void ToneDecoderReset(ToneDecoder* decoder) {
  decoder->clock = 0;
  decoder->data = 0;
  decoder->phase = kToneIdle;
  decoder->bitCount = 0;
  decoder->reg = 0;
  decoder->value = 0;
  decoder->sampled = 0;
  decoder->dataToggles = 0;
}

static uint8_t PatternToggles(uint8_t lastBit) {
  return lastBit != 0 ? kPatternTogglesAfterOne : kPatternTogglesAfterZero;
}

static void BeginByte(ToneDecoder* decoder, ToneDecoderPhase phase) {
  decoder->phase = phase;
  decoder->bitCount = 0;
}

static bool IsStartPattern(const ToneDecoder* decoder, uint8_t levelAtFall) {
  return decoder->sampled == 1 && decoder->dataToggles == kStartToggles &&
         levelAtFall == 0;
}

// Whether the period before the current one had the shape of a lead-in
// pulse: rose with data high, no change, fell with data high. Outside the
// lead-in, only a value bit of 1 has that shape; every other phase breaks on
// it and starts over in the lead-in.
static bool FollowsLeadIn(const ToneDecoder* decoder) {
  if (decoder->phase == kToneLeadIn) return true;
  return decoder->phase == kToneValueBits && decoder->bitCount > 0 &&
         ((decoder->value >> (decoder->bitCount - 1)) & 1) != 0;
}

// Takes one finished clock-high period; false when it does not fit here.
static bool TakeHighPeriod(ToneDecoder* decoder, uint8_t levelAtFall) {
  const uint8_t bit = decoder->sampled;
  const uint8_t toggles = decoder->dataToggles;
  const bool lastBit = decoder->bitCount == kBitsPerByte - 1;
  switch (decoder->phase) {
    case kToneIdle:
      if (bit == 1 && toggles == 0) decoder->phase = kToneLeadIn;
      return true;
    case kToneLeadIn:  // the start pattern is taken before the phases
      return bit == 1 && toggles == 0;
    case kToneRegisterBits:
      if (lastBit ? toggles != PatternToggles(bit) || levelAtFall != 1
                  : toggles != bit || levelAtFall != 0) {
        return false;
      }
      decoder->reg |= bit << decoder->bitCount++;
      if (decoder->bitCount == kBitsPerByte) {
        decoder->value = 0;
        BeginByte(decoder, kToneValueBits);
      }
      return true;
    default:  // value bits; bit 7 ends at its pattern, never at a fall
      if (lastBit || toggles != 1 - bit || levelAtFall != 1) return false;
      decoder->value |= bit << decoder->bitCount++;
      return true;
  }
}

static ToneResult EndHighPeriod(ToneDecoder* decoder, uint8_t levelAtFall) {
  ToneResult result = {kToneNothing, 0, 0};
  // The decoder lives in a file that another process may have scribbled on.
  if (decoder->phase > kToneValueBits || decoder->bitCount >= kBitsPerByte) {
    BeginByte(decoder, kToneIdle);
  }
  if (IsStartPattern(decoder, levelAtFall) && FollowsLeadIn(decoder)) {
    if (decoder->phase >= kToneRegisterBits) result.event = kToneBroken;
    decoder->reg = 0;
    BeginByte(decoder, kToneRegisterBits);
    return result;
  }
  if (TakeHighPeriod(decoder, levelAtFall)) return result;
  if (decoder->phase >= kToneRegisterBits) result.event = kToneBroken;
  BeginByte(decoder, kToneIdle);
  TakeHighPeriod(decoder, levelAtFall);
  return result;
}

static ToneResult TakeToggle(ToneDecoder* decoder) {
  ToneResult result = {kToneNothing, 0, 0};
  if (decoder->dataToggles < 0xFF) ++decoder->dataToggles;
  if (decoder->phase == kToneValueBits &&
      decoder->bitCount == kBitsPerByte - 1 &&
      decoder->dataToggles == PatternToggles(decoder->sampled)) {
    decoder->value |= decoder->sampled << decoder->bitCount;
    result = {kToneFrame, decoder->reg, decoder->value};
    BeginByte(decoder, kToneIdle);
  }
  return result;
}

ToneResult ToneDecoderObserve(ToneDecoder* decoder, uint16_t lines) {
  const uint8_t clock = lines & 1;
  const uint8_t data = (lines >> 1) & 1;
  const uint8_t wasClock = decoder->clock;
  const uint8_t wasData = decoder->data;
  decoder->clock = clock;
  decoder->data = data;
  if (wasClock == 0 && clock == 1) {
    decoder->sampled = data;
    decoder->dataToggles = 0;
  } else if (wasClock == 1 && clock == 0) {
    return EndHighPeriod(decoder, wasData);
  } else if (clock == 1 && data != wasData) {
    return TakeToggle(decoder);
  }
  return {kToneNothing, 0, 0};
}
