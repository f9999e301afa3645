// The io back end: the card's real ports, reached only inside the blocks
// that the kernel granted.
#ifndef PLATFORM_HOST_PRIVILEGE_IO_PORTS_H_
#define PLATFORM_HOST_PRIVILEGE_IO_PORTS_H_

#include <stddef.h>
#include <stdint.h>

#include "platform/host/privilege/port_cycle.h"

// Asks the kernel for base to base + count - 1; a block asked for again is
// not asked twice. Without the right, one line that says what is needed
// goes to stderr and the program ends with kNoPortRightStatus.
void GrantIoBlock(uint16_t base, uint16_t count);
// One access. A port outside every granted block is never touched: the
// program stops with a message and kPortFaultStatus.
uint16_t IoAccess(PortCycle cycle, uint16_t port, uint16_t value);
// The running program's full name ("27brt40t" where it cannot be read).
void RunningProgramPath(char* path, size_t capacity);
// How a user comes by the right to the ports: "run it as root (sudo), or
// give the audio group the right once: sudo chgrp audio PROGRAM && ...";
// for the package's program, "... or let the audio group set the ports for
// good: sudo dpkg-reconfigure 27brt40t".
void DescribePortRight(char* text, size_t capacity);
// True when the running program is the one that the package installed.
bool RunsFromThePackage();
// Forgets the grants (for the tests; the kernel's stay).
void ForgetIoGrants();

#endif  // PLATFORM_HOST_PRIVILEGE_IO_PORTS_H_
