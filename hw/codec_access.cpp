// The codec's indexed registers, plain and after the ready wait.
#include "hw/codec_access.h"

#include "base/clib.h"
#include "hw/codec_regs.h"
#include "hw/ports.h"

static const char kNotReadyMessage[] = "Error, WSS registers not ready!";

uint16_t codecTimeouts;

// The index last written to the index port, to see that a codec holds it;
// kNoneSelected before the first.
static const uint16_t kNoneSelected = 0xFFFF;
static uint16_t selectedIndex = kNoneSelected;

static void SelectRegister(uint16_t base, uint16_t indexByte) {
  PortOutByte(base + kCodecIndexPort, indexByte);
  selectedIndex = indexByte & kCodecIndexMask;
}

uint16_t ReadCodecRegister(uint16_t base, uint16_t index) {
  if (index >= kCodecRegisterCount) return 0xFFFF;
  SelectRegister(base, index);
  return PortInWord(base + kCodecDataLow);
}

void WriteCodecRegister(uint16_t base, uint16_t index, uint16_t value) {
  if (index >= kCodecRegisterCount) return;
  SelectRegister(base, index);
  PortOutWord(base + kCodecDataLow, value);
}

uint16_t CodecAnswers(uint16_t base) {
  if (selectedIndex == kNoneSelected) return 1;
  uint16_t shown = PortInByte(base + kCodecIndexPort) & kCodecIndexMask;
  return shown == selectedIndex ? 1 : 0;
}

uint16_t ReadCodecPort(uint16_t base, uint16_t offset) {
  return PortInByte(base + offset);
}

void WriteCodecLowByteSetHigh(uint16_t base, uint16_t index, uint8_t low,
                              uint8_t highBits) {
  SelectRegister(base, index);
  PortOutByte(base + kCodecDataLow, low);
  uint16_t high = PortInByte(base + kCodecDataHigh);
  PortOutByte(base + kCodecDataHigh, high | highBits);
}

uint16_t WaitCodecReady(uint16_t base) {
  uint16_t ready = 0;
  for (uint16_t reads = 0; reads < kCodecReadyPolls && ready == 0; ++reads) {
    ready = PortInByte(base + kCodecIndexPort) & kCodecIndexReady;
  }
  return ready;
}

// Waits for the codec and selects the register, keeping bits 7-6 of the
// index port as the codec shows them. False, with the message, when the
// codec never got ready: then no port beyond the polls has been touched.
static bool SelectRegisterWhenReady(uint16_t base, uint16_t index) {
  if (WaitCodecReady(base) == 0) {
    ++codecTimeouts;
    PrintFormat("%s\n\r", kNotReadyMessage);
    return false;
  }
  uint16_t current = PortInByte(base + kCodecIndexPort);
  SelectRegister(base, (current & kCodecIndexKeep) | (index & kCodecIndexMask));
  return true;
}

// After a time-out there is no register contents to give. The one caller,
// the tone-chip bus, carries bits 15-2 of what it gets into every step of
// its frame, so 0 is given: should a later step reach the codec after all,
// it writes only the two bus lines and sets no other bit of the register,
// where 0xFFFF would switch on every bit that register 1 has.
uint16_t ReadCodecRegisterWhenReady(uint16_t base, uint16_t index) {
  if (!SelectRegisterWhenReady(base, index)) return 0;
  uint16_t low = PortInByte(base + kCodecDataLow);
  uint16_t high = PortInByte(base + kCodecDataHigh);
  return static_cast<uint16_t>((high << 8) | low);
}

void WriteCodecRegisterWhenReady(uint16_t base, uint16_t index,
                                 uint16_t value) {
  if (!SelectRegisterWhenReady(base, index)) return;
  PortOutByte(base + kCodecDataLow, value & 0xFF);
  PortOutByte(base + kCodecDataHigh, value >> 8);
}
