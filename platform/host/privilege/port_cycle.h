// The four kinds of port access, as the host's back ends and the trace name
// them.
#ifndef PLATFORM_HOST_PRIVILEGE_PORT_CYCLE_H_
#define PLATFORM_HOST_PRIVILEGE_PORT_CYCLE_H_

#include <stdint.h>

enum PortCycle : uint8_t {
  kCycleInByte,
  kCycleOutByte,
  kCycleInWord,
  kCycleOutWord
};

#endif  // PLATFORM_HOST_PRIVILEGE_PORT_CYCLE_H_
