// The port primitives on MS-DOS: the processor's in and out instructions,
// with the port in DX so that every 16-bit port address is reached.
#include "hw/ports.h"

uint16_t PortInByte(uint16_t port) {
  uint8_t value;
  asm volatile("inb %1, %0" : "=a"(value) : "d"(port));
  return value;
}

void PortOutByte(uint16_t port, uint16_t value) {
  asm volatile("outb %0, %1" : : "a"(static_cast<uint8_t>(value)), "d"(port));
}

uint16_t PortInWord(uint16_t port) {
  uint16_t value;
  asm volatile("inw %1, %0" : "=a"(value) : "d"(port));
  return value;
}

void PortOutWord(uint16_t port, uint16_t value) {
  asm volatile("outw %0, %1" : : "a"(value), "d"(port));
}

// DOS gives every port to every program.
void ClaimPortBlock(uint16_t, uint16_t) {}
void EndPortClaims() {}
