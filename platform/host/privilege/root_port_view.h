// Root's view of the kernel's port owners, for the runs that cannot read it
// themselves. /proc/ioports shows its addresses only to a reader with
// CAP_SYS_ADMIN, and what any user may read (the sound cards, the PnP and
// PCI devices) misses the kernel's own blocks: the chipset's ACPI
// registers, which QEMU's PC has at 600-63f, pass there as free. So root
// (its unit at every boot, or on demand) copies /proc/ioports at every
// boot into a file of its own that no one else may write, ending with a
// line that names the boot; a run with the port right alone refuses every
// block that this file lists as owned, and without a whole file of this
// boot it refuses to guess.
#ifndef PLATFORM_HOST_PRIVILEGE_ROOT_PORT_VIEW_H_
#define PLATFORM_HOST_PRIVILEGE_ROOT_PORT_VIEW_H_

#include <stddef.h>

#include "platform/host/privilege/kernel_view.h"

constexpr char kRootViewName[] = "ioports";
// /proc/ioports as far as the kernel view reads it, and the last line.
constexpr size_t kRootViewCapacity = kIoportsCapacity + 128;

// Where the view and what it is made from are found: the machine's own
// places, or a test's.
struct RootViewPlace {
  const char* folder;   // "/run/27brt40t", root's
  const char* ioports;  // "/proc/ioports"
  const char* bootId;   // "/proc/sys/kernel/random/boot_id"
};

RootViewPlace MachinesRootViewPlace();

// The view's text checked: its last line names bootId, and what comes
// before it is cut there, so text becomes /proc/ioports as root read it.
// False with the reason ("it was made in another boot") otherwise.
bool CheckRootPortView(char* text, const char* bootId, char* reason,
                       size_t capacity);
// Writes the view for this boot, as root: the folder is made where it is
// missing, and the file replaced whole. False with one line in error.
bool SaveRootPortView(const RootViewPlace& place, char* error, size_t capacity);
// Reads the view into text (kRootViewCapacity bytes), as /proc/ioports
// reads: only from a folder and a file of root's that no one else may
// write, whole, and of this boot. False with the reason otherwise.
bool ReadRootPortView(const RootViewPlace& place, char* text, char* reason,
                      size_t capacity);
// True when the run holds the right to the ports (CAP_SYS_RAWIO).
bool HoldsPortRight();

#endif  // PLATFORM_HOST_PRIVILEGE_ROOT_PORT_VIEW_H_
