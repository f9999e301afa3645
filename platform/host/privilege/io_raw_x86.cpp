// The x86 port instructions on Linux. Only ioperm is used, never iopl: the
// process can then reach the granted ports and no other.
#include <errno.h>
#include <sys/io.h>

#include "platform/host/privilege/io_raw.h"

int RawGrantPorts(uint32_t from, uint32_t count) {
  return ioperm(from, count, 1) == 0 ? 0 : errno;
}

uint8_t RawInByte(uint16_t port) {
  return inb(port);
}

void RawOutByte(uint16_t port, uint8_t value) {
  outb(value, port);
}

// One 16-bit cycle: the codec's data port moves the whole register at once.
uint16_t RawInWord(uint16_t port) {
  return inw(port);
}

void RawOutWord(uint16_t port, uint16_t value) {
  outw(value, port);
}
