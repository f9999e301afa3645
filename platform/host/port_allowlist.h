// The bases that a run may claim when root did not start it, though its
// file carries the right to the ports: the usual ISA places of the card's
// two blocks. Anywhere else the card's index and data writes could land on
// the machine's own registers (the reset register at cf9, the CMOS at 70).
#ifndef PLATFORM_HOST_PORT_ALLOWLIST_H_
#define PLATFORM_HOST_PORT_ALLOWLIST_H_

#include <stddef.h>
#include <stdint.h>

// Null when a block of count ports at base may be claimed (root may claim
// any); otherwise the one line that says why not, in line.
const char* RefusePortBlock(bool startedByRoot, uint16_t base, uint16_t count,
                            char* line, size_t capacity);

#endif  // PLATFORM_HOST_PORT_ALLOWLIST_H_
