// The four port primitives: the system's only way to the I/O ports. Each
// target binds its own implementation at link time.
#ifndef HW_PORTS_H_
#define HW_PORTS_H_

#include <stdint.h>

uint16_t PortInByte(uint16_t port);               // the byte read, 0 to 255
void PortOutByte(uint16_t port, uint16_t value);  // writes the low 8 bits
uint16_t PortInWord(uint16_t port);
void PortOutWord(uint16_t port, uint16_t value);

// The card's two port blocks, the Sound Blaster's and the codec's (WSS).
// A base below 0x200 is never the card's: those ports are the mainboard's.
constexpr uint16_t kLowestCardPort = 0x200;
constexpr uint16_t kSbDefaultBase = 0x220;  // the card's SB base as shipped
constexpr uint16_t kSbPortBlock = 16;
constexpr uint16_t kWssPortBlock = 8;
// Each block is claimed as soon as its base is known and before the first
// access to it. Where the platform must ask for the ports and may not have
// them, the program ends there with a message.
void ClaimPortBlock(uint16_t base, uint16_t count);
// Every block that the run will use is claimed: where the platform holds a
// right to reach more ports, it gives that right up here.
void EndPortClaims();

#endif  // HW_PORTS_H_
