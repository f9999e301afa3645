// The simulated card. Its ports are two blocks: the Sound Blaster mixer at
// the SB base port and the codec at the WSS base port. Each access is
// dispatched on the block, then on the port's offset in it, then on the
// selected index, which is always masked to the size of its register file.
#include "sim/card_model.h"

#include <string.h>

#include "hw/ports.h"

static constexpr uint8_t kNoAnswer = 0xFF;
static constexpr uint8_t kReadbackSkew = 17;
static constexpr uint8_t kCodecIndexWritable = 0x7F;  // bit 7 is read-only
static constexpr uint16_t kToneLines = kToneBusClock | kToneBusData;
// The codec answers at the index port up to the data port's high byte; the
// rest of its block reads as nothing there.
static constexpr uint16_t kCodecAnsweringPorts = kCodecDataHigh + 1;

void CardReset(CardState* card) {
  memset(card, 0, sizeof(*card));
  memcpy(card->magic, kCardMagic, sizeof(card->magic));
  card->version = kCardLayoutVersion;
  card->size = sizeof(CardState);
  card->sbBase = kSbDefaultBase;
  card->wssBase = kCardDefaultWssBase;
  card->sbPresent = 1;
  card->sbReadback = kSbReadbackExact;
  card->codecReady = kCodecReadyAlways;
  card->codecReadyAfter = 1;
  ToneDecoderReset(&card->toneDecoder);
  memcpy(card->toneRegisters, kTonePowerOnValues, sizeof(card->toneRegisters));
}

// True when port lies in the block of count ports at base; sets offset.
static bool InBlock(uint16_t port, uint16_t base, uint16_t count,
                    uint16_t* offset) {
  *offset = static_cast<uint16_t>(port - base);
  return *offset < count;
}

// ---- The Sound Blaster mixer ----

static uint8_t ReadSbRegister(const CardState* card) {
  const uint8_t value = card->sbRegisters[card->sbIndex];
  if (card->sbIndex != kMixerWave) return value;
  switch (card->sbReadback) {
    case kSbReadbackPlus17:
      return static_cast<uint8_t>(value + kReadbackSkew);
    case kSbReadbackMinus17:
      return static_cast<uint8_t>(value - kReadbackSkew);
    default:
      return value;
  }
}

static uint8_t SbIn(const CardState* card, uint16_t offset) {
  if (card->sbPresent == 0 || offset != kSbMixerDataPort) return kNoAnswer;
  return ReadSbRegister(card);
}

static void SbOut(CardState* card, uint16_t offset, uint8_t value) {
  if (card->sbPresent == 0) return;
  if (offset == kSbMixerIndexPort) card->sbIndex = value;
  if (offset == kSbMixerDataPort) card->sbRegisters[card->sbIndex] = value;
}

// ---- The codec ----

static uint16_t SelectedCodecIndex(const CardState* card) {
  return card->codecIndex & kCodecIndexMask;
}

static bool CodecIsReady(const CardState* card) {
  switch (card->codecReady) {
    case kCodecReadyNever:
      return false;
    case kCodecReadyAfter:
      return card->codecReadsSinceWrite >= card->codecReadyAfter;
    default:
      return true;
  }
}

static uint8_t ReadCodecIndexPort(CardState* card) {
  if (card->codecReadsSinceWrite < 0xFFFF) ++card->codecReadsSinceWrite;
  return (card->codecIndex & kCodecIndexWritable) |
         (CodecIsReady(card) ? kCodecIndexReady : 0);
}

void CardWriteCodecRegister(CardState* card, uint16_t index, uint16_t value) {
  index &= kCodecIndexMask;
  card->codecRegisters[index] = value;
  if (index != kCodecXctl) return;
  // Most writes of register 1 leave the lines as they were (the high byte
  // of each step), which the decoder takes as no event.
  const uint16_t lines = value & kToneLines;
  if (ToneLinesHeld(&card->toneDecoder, lines)) return;
  const ToneResult heard = ToneDecoderObserve(&card->toneDecoder, lines);
  if (heard.event == kToneFrame) {
    ++card->toneFramesTaken;
    CardSetToneRegister(card, heard.reg, heard.value);
  } else if (heard.event == kToneBroken) {
    ++card->toneFramesBroken;
  }
}

// A write through the data ports: the volume control's bits stay.
static void WriteSelectedCodecRegister(CardState* card, uint16_t value) {
  const uint16_t index = SelectedCodecIndex(card);
  if (index == kCodecHwVolume) {
    const uint16_t knob = card->codecRegisters[index] & kHwVolumePosition;
    value = static_cast<uint16_t>((value & ~kHwVolumePosition) | knob);
  }
  CardWriteCodecRegister(card, index, value);
}

static uint8_t CodecIn(CardState* card, uint16_t offset) {
  const uint16_t selected = card->codecRegisters[SelectedCodecIndex(card)];
  switch (offset) {
    case kCodecIndexPort:
      return ReadCodecIndexPort(card);
    case kCodecDataLow:
      return selected & 0xFF;
    case kCodecDataHigh:
      return selected >> 8;
    default:
      return kNoAnswer;
  }
}

// Any write to a codec port is an access: the ready count starts again.
static void CodecOut(CardState* card, uint16_t offset, uint8_t value) {
  const uint16_t selected = card->codecRegisters[SelectedCodecIndex(card)];
  card->codecReadsSinceWrite = 0;
  switch (offset) {
    case kCodecIndexPort:
      card->codecIndex = value & kCodecIndexWritable;
      break;
    case kCodecDataLow:
      WriteSelectedCodecRegister(card, (selected & 0xFF00) | value);
      break;
    case kCodecDataHigh:
      WriteSelectedCodecRegister(card, (selected & 0x00FF) | (value << 8));
      break;
  }
}

// ---- The port dispatch ----

uint16_t CardInByte(CardState* card, uint16_t port) {
  uint16_t offset;
  if (InBlock(port, card->sbBase, kSbPortBlock, &offset)) {
    return SbIn(card, offset);
  }
  if (InBlock(port, card->wssBase, kCodecAnsweringPorts, &offset)) {
    return CodecIn(card, offset);
  }
  return kNoAnswer;
}

void CardOutByte(CardState* card, uint16_t port, uint8_t value) {
  uint16_t offset;
  if (InBlock(port, card->sbBase, kSbPortBlock, &offset)) {
    SbOut(card, offset, value);
  } else if (InBlock(port, card->wssBase, kCodecAnsweringPorts, &offset)) {
    CodecOut(card, offset, value);
  }
}

static bool IsCodecDataPort(const CardState* card, uint16_t port) {
  uint16_t offset;
  return !InBlock(port, card->sbBase, kSbPortBlock, &offset) &&
         port == static_cast<uint16_t>(card->wssBase + kCodecDataLow);
}

uint16_t CardInWord(CardState* card, uint16_t port) {
  if (IsCodecDataPort(card, port)) {
    return card->codecRegisters[SelectedCodecIndex(card)];
  }
  const uint16_t low = CardInByte(card, port);
  const uint16_t high = CardInByte(card, static_cast<uint16_t>(port + 1));
  return static_cast<uint16_t>(low | (high << 8));
}

void CardOutWord(CardState* card, uint16_t port, uint16_t value) {
  if (IsCodecDataPort(card, port)) {
    card->codecReadsSinceWrite = 0;
    WriteSelectedCodecRegister(card, value);
    return;
  }
  CardOutByte(card, port, value & 0xFF);
  CardOutByte(card, static_cast<uint16_t>(port + 1), value >> 8);
}

// ---- The volume control and the tone chip ----

uint16_t CardKnobLevel(const CardState* card) {
  const uint16_t position =
      (card->codecRegisters[kCodecHwVolume] & kHwVolumePosition) >>
      kHwVolumePositionShift;
  return kHwVolumeQuietest - position;
}

void CardSetKnobLevel(CardState* card, uint16_t level) {
  const uint16_t position = static_cast<uint16_t>(kHwVolumeQuietest - level)
                            << kHwVolumePositionShift;
  uint16_t& reg = card->codecRegisters[kCodecHwVolume];
  reg = static_cast<uint16_t>((reg & ~kHwVolumePosition) |
                              (position & kHwVolumePosition));
}

void CardSetToneRegister(CardState* card, uint16_t reg, uint8_t value) {
  const uint16_t slot = static_cast<uint16_t>(reg - kToneFirstRegister);
  if (slot < kToneRegisterCount) card->toneRegisters[slot] = value;
}
