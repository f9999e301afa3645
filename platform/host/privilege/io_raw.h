// The machine's own port instructions and the kernel's port grant. The
// program links the x86 implementation; the unit tests link a stand-in, so
// that the io back end's rules are tested without touching a real port.
#ifndef PLATFORM_HOST_PRIVILEGE_IO_RAW_H_
#define PLATFORM_HOST_PRIVILEGE_IO_RAW_H_

#include <stdint.h>

// Asks for ports from to from + count - 1 (ioperm). Gives 0, or the errno.
int RawGrantPorts(uint32_t from, uint32_t count);
uint8_t RawInByte(uint16_t port);
void RawOutByte(uint16_t port, uint8_t value);
uint16_t RawInWord(uint16_t port);
void RawOutWord(uint16_t port, uint16_t value);

#endif  // PLATFORM_HOST_PRIVILEGE_IO_RAW_H_
