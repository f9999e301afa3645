// What differs between the targets in the core's own data, chosen by the
// include path: this is the Linux host's.
#ifndef PLATFORM_HOST_PLATFORM_CONFIG_H_
#define PLATFORM_HOST_PLATFORM_CONFIG_H_

#include <stdint.h>

// configPath holds a Linux path: a directory of up to 4095 bytes and the
// file name.
constexpr uint16_t kConfigPathCapacity = 4096 + 16;
// Linux file names are case-sensitive: the configuration path keeps the case
// of the executable's path and is cut at its directory part.
constexpr bool kPathKeepsCase = true;

#endif  // PLATFORM_HOST_PLATFORM_CONFIG_H_
