// What differs between the targets in the core's own data, chosen by the
// include path: this is the MS-DOS build's.
#ifndef PLATFORM_DOS_PLATFORM_CONFIG_H_
#define PLATFORM_DOS_PLATFORM_CONFIG_H_

#include <stdint.h>

// A DOS path fits 127 characters and the terminator.
constexpr uint16_t kConfigPathCapacity = 128;
// DOS file names have no case: the path is upper-cased and cut where the
// program's own file name starts.
constexpr bool kPathKeepsCase = false;

#endif  // PLATFORM_DOS_PLATFORM_CONFIG_H_
