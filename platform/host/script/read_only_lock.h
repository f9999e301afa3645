// What the Linux card lock offers beyond the core's: the lock for a way
// that only reads the settings. The card lock's seam holds it
// (card_lock_host.cpp); the script ways, below the seams, ask for it.
#ifndef PLATFORM_HOST_SCRIPT_READ_ONLY_LOCK_H_
#define PLATFORM_HOST_SCRIPT_READ_ONLY_LOCK_H_

#include <stdint.h>

// As LockCard, but only where the lock's file stands already: 0 once the
// card is held, 1 when there is no such file, and nothing is made. A run
// that saves makes that file first, so where it is missing no save can
// land while the settings are read.
uint16_t LockCardWhereItsFileStands();

#endif  // PLATFORM_HOST_SCRIPT_READ_ONLY_LOCK_H_
