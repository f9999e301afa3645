// What this machine's kernel says about the owners of its ports, read from
// /proc and sysfs for the decision in kernel_owners.h.
#ifndef PLATFORM_HOST_KERNEL_VIEW_HOST_H_
#define PLATFORM_HOST_KERNEL_VIEW_HOST_H_

#include "platform/host/kernel_owners.h"

// Reads /proc/ioports, /proc/asound/cards and /proc/asound/modules, and the
// PnP and PCI devices in sysfs that have ports, from the tree under root
// ("" for the machine's own). A file that cannot be read is empty. The view
// points into buffers of this file's, valid until the next call.
void ReadKernelView(const char* root, KernelView* view);

#endif  // PLATFORM_HOST_KERNEL_VIEW_HOST_H_
