// What this machine's kernel says about the owners of its ports, read from
// /proc and sysfs for the decision in kernel_owners.h.
#ifndef PLATFORM_HOST_PRIVILEGE_KERNEL_VIEW_H_
#define PLATFORM_HOST_PRIVILEGE_KERNEL_VIEW_H_

#include <stddef.h>

#include "platform/host/privilege/kernel_owners.h"

// The most of /proc/ioports that the view reads.
constexpr size_t kIoportsCapacity = 32768;

// The parts of the view, each of the kernel's own texts.
enum KernelViewPart : unsigned {
  kViewIoports = 1,     // /proc/ioports
  kViewSoundCards = 2,  // /proc/asound/cards and /proc/asound/modules
  kViewDevices = 4,     // the PnP and PCI devices in sysfs that have ports
  kViewWhole = 7,
};

// Fills view with the parts asked for, from the tree under root ("" for
// the machine's own); the others are empty, and the view is cut only where
// a part asked for is. Each part is read once, at the first call that asks
// for it, and kept for the later calls with the same root: the kernel's
// lists are taken once per run. A file that cannot be read is empty. The
// view points into buffers of this file's.
void ReadKernelViewParts(const char* root, unsigned parts, KernelView* view);
// Every part.
void ReadKernelView(const char* root, KernelView* view);

#endif  // PLATFORM_HOST_PRIVILEGE_KERNEL_VIEW_H_
