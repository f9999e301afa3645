// Which blocks of ports a run may claim. No run, root's included, claims a
// block that reaches the system board's ports: 0-ff (DMA, the interrupt
// controllers, the timer, the keyboard, the fast reset at 92, the CMOS)
// and PCI's configuration ports cf8-cff. A run that root did not start,
// though its file carries the right to the ports, claims only the usual
// ISA places of the card's two blocks: anywhere else the card's index and
// data writes could land on the machine's own registers (the reset
// register at cf9, ACPI's).
#ifndef PLATFORM_HOST_PRIVILEGE_PORT_ALLOWLIST_H_
#define PLATFORM_HOST_PRIVILEGE_PORT_ALLOWLIST_H_

#include <stddef.h>
#include <stdint.h>

// Null when a block of count ports at base may be claimed: where limit is
// null (root's free choice), any; otherwise only the usual places, and the
// one line that says why not goes in line, the limit in it ("without
// root": "refused the WSS port 3f8: without root, only 530, ...").
const char* RefusePortBlock(const char* limit, uint16_t base, uint16_t count,
                            char* line, size_t capacity);

// True when any of the count ports from base is one of the system board's.
bool ReachesSystemBoard(uint16_t base, uint16_t count);
// Null when a block of count ports at base stays clear of the system
// board's ports; otherwise the one line that says so, in line.
const char* RefuseSystemBoardBlock(uint16_t base, uint16_t count, char* line,
                                   size_t capacity);
// The system board's ports as a line names them: "0-ff and cf8-cff".
void DescribeSystemBoardPorts(char* text, size_t capacity);

#endif  // PLATFORM_HOST_PRIVILEGE_PORT_ALLOWLIST_H_
