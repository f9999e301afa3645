// The check before a block of real ports is claimed: no port that the
// kernel has given to a driver is ever touched.
#ifndef PLATFORM_HOST_PRIVILEGE_KERNEL_OWNER_CHECK_H_
#define PLATFORM_HOST_PRIVILEGE_KERNEL_OWNER_CHECK_H_

#include <stddef.h>
#include <stdint.h>

#include "platform/host/privilege/kernel_owners.h"

// Reads what decides in this machine's kernel view; when any port of base
// to base + count - 1 has an owner, one line names its ports and owner and
// the program ends with kKernelOwnerStatus. With /DEBUG the check and its
// finding are printed first.
void RefuseKernelOwnedBlock(uint16_t base, uint16_t count);
// The parts of the view under root (kernel_view.h) that decide about
// wanted: /proc/ioports alone where it shows its addresses, with the sound
// cards' list where it names an owner; every part where it does not (a
// reader without CAP_SYS_ADMIN).
unsigned KernelViewPartsDeciding(const char* root, PortSpan wanted);
// The refusal: the owner's ports and name, and the way round it for a
// sound card's driver.
void DescribeKernelOwner(const KernelOwner& owner, char* text, size_t capacity);
// The /DEBUG line: which check ran and what it found.
void DescribeOwnerCheck(const OwnerFinding& finding, PortSpan wanted,
                        char* text, size_t capacity);

#endif  // PLATFORM_HOST_PRIVILEGE_KERNEL_OWNER_CHECK_H_
