/*
 * Looks up which driver, if any, the kernel has given a block of ports to, and ends the program
 * when there is one. RefuseKernelOwnedBlock first lets KernelViewPartsDeciding choose how much of
 * the kernel's view is needed, then reads those parts and hands them to FindKernelOwner. When that
 * names no owner but /proc/ioports gave no addresses, a process that holds the port right must
 * also pass root's view of this boot. A return from RefuseKernelOwnedBlock is the only sign that
 * the block may be claimed.
 */
#include "platform/host/privilege/kernel_owner_check.h"

#include <limits.h>
#include <stdio.h>

#include "base/clib.h"
#include "build_config.h"
#include "driver/exit_status.h"
#include "driver/options.h"
#include "platform/host/privilege/io_ports.h"
#include "platform/host/privilege/kernel_view.h"
#include "platform/host/privilege/root_port_view.h"
#include "platform/host/process/host_stop.h"

namespace {

constexpr uint32_t kLastPort = 0xFFFF;
constexpr size_t kLineCapacity = 512;

const char* Plural(int count) {
  return count == 1 ? "" : "s";
}

// Words only the two views without addresses; DescribeOwnerCheck returns before it gets here when
// the addresses were shown.
const char* IoportsNote(IoportsView view) {
  return view == IoportsView::kZeroed
             ? "/proc/ioports shows no addresses without CAP_SYS_ADMIN"
             : "/proc/ioports could not be read";
}

// A run that cannot read the addresses itself but holds the port right (a
// user with cap_sys_rawio on the file) takes root's view of this boot
// besides its own: every block that root's /proc/ioports lists as owned is
// refused, and without that view nothing is claimed. The view is read once
// per run, as the kernel's own lists are.
void RefuseOwnedInRootsView(const KernelView& own, PortSpan wanted) {
  // Static because later blocks in the same run use the text and the reason again, and the view
  // built below points into this buffer.
  static char rootsIoports[kRootViewCapacity];
  static char reason[512];
  static bool read = false, usable = false;
  if (!read) {
    usable = ReadRootPortView(MachinesRootViewPlace(), rootsIoports, reason,
                              sizeof(reason));
    // Set after a failed read too, so the file is tried once and a later call reports the kept
    // reason.
    read = true;
  }
  if (!usable) {
    char self[PATH_MAX];
    RunningProgramPath(self, sizeof(self));
    StopHost(kKernelOwnerStatus,
             "cannot tell whether the kernel has given ports %x-%x to a "
             "driver: /proc/ioports shows no addresses without "
             "CAP_SYS_ADMIN, and root's view of it for this boot, %s/%s, "
             "cannot be used: %s; root makes it at boot (the unit "
             "27brt40t-prepare-ports), "
             "or now: sudo %s --prepare-ports",
             wanted.first, wanted.last, kRunFolder, kRootViewName, reason,
             self);
  }
  // Only the ioports text is swapped. The sound card lists stay from the process's own view, so an
  // owner found in root's text can still be marked as a sound card and given its module.
  KernelView roots = own;
  roots.ioports = rootsIoports;
  OwnerFinding finding;
  FindKernelOwner(roots, wanted, &finding);
  char line[kLineCapacity];
  if (debugMode != 0) {
    const KernelOwner& owner = finding.owner;
    char found[kLineCapacity] = "free";
    if (owner.found) {
      snprintf(found, sizeof(found), "held by %s (%x-%x)", owner.name,
               owner.span.first, owner.span.last);
    }
    snprintf(line, sizeof(line),
             "Kernel owners of ports %x-%x, from root's view of /proc/ioports "
             "for this boot (%d entr%s): %s\n",
             wanted.first, wanted.last, finding.ioportsEntries,
             finding.ioportsEntries == 1 ? "y" : "ies", found);
    PrintText(line);
  }
  if (!finding.owner.found) return;
  DescribeKernelOwner(finding.owner, line, sizeof(line));
  StopHost(kKernelOwnerStatus, "%s", line);
}

}  // namespace

// The span printed is the owner's, not the wanted one, so it can be wider or narrower than the
// block asked for. A sound card at 220-22f with module snd-sb16 gets the modprobe hint; with an
// empty module the hint leaves the command out.
void DescribeKernelOwner(const KernelOwner& owner, char* text,
                         size_t capacity) {
  if (!owner.soundCard) {
    snprintf(text, capacity,
             "ports %x-%x belong to the kernel's %s, not to a sound card; "
             "choose the card's own port",
             owner.span.first, owner.span.last, owner.name);
  } else if (owner.module[0] != '\0') {
    snprintf(text, capacity,
             "ports %x-%x belong to the kernel driver %s; set the card with "
             "alsamixer, or unload the driver (modprobe -r %s)",
             owner.span.first, owner.span.last, owner.name, owner.module);
  } else {
    snprintf(text, capacity,
             "ports %x-%x belong to the kernel driver %s; set the card with "
             "alsamixer, or unload the driver first",
             owner.span.first, owner.span.last, owner.name);
  }
}

void DescribeOwnerCheck(const OwnerFinding& finding, PortSpan wanted,
                        char* text, size_t capacity) {
  char found[kLineCapacity] = "free";
  const KernelOwner& owner = finding.owner;
  if (owner.found) {
    snprintf(found, sizeof(found), "held by %s (%x-%x)", owner.name,
             owner.span.first, owner.span.last);
  }
  // With addresses shown, /proc/ioports alone decided, so the card and device counts are left out
  // of the line.
  if (finding.ioports == IoportsView::kAddresses) {
    snprintf(text, capacity,
             "Kernel owners of ports %x-%x, from /proc/ioports (%d entr%s): "
             "%s\n",
             wanted.first, wanted.last, finding.ioportsEntries,
             finding.ioportsEntries == 1 ? "y" : "ies", found);
    return;
  }
  snprintf(text, capacity,
           "Kernel owners of ports %x-%x, from /proc/asound/cards (%d card%s) "
           "and sysfs (%d device%s with ports), as %s: %s\n",
           wanted.first, wanted.last, finding.soundCards,
           Plural(finding.soundCards), finding.devices, Plural(finding.devices),
           IoportsNote(finding.ioports), found);
}

// Where /proc/ioports shows its addresses (root), it answers alone; the
// sound cards' list only names the module of an owner that it found.
unsigned KernelViewPartsDeciding(const char* root, PortSpan wanted) {
  KernelView ioportsView;
  ReadKernelViewParts(root, kViewIoports, &ioportsView);
  KernelOwner owner;
  int entries;
  // Only the view's kind and whether an owner exists are used here. FindKernelOwner later works
  // out the owner again from the same text, which is kept after the first read.
  if (FindIoportsOwner(ioportsView.ioports, wanted, &owner, &entries) !=
      IoportsView::kAddresses) {
    return kViewWhole;
  }
  // Parts left out cannot mark the view as cut, so an overlong device list does not stop a run
  // that /proc/ioports already settles.
  return owner.found ? kViewIoports | kViewSoundCards : kViewIoports;
}

void RefuseKernelOwnedBlock(uint16_t base, uint16_t count) {
  // The sum is held in 32 bits so that a block at the top does not wrap: base fff8 with 16 ports
  // gives 10007, which is then cut back to ffff.
  uint32_t last = static_cast<uint32_t>(base) + count - 1;
  PortSpan wanted = {base, last < kLastPort ? last : kLastPort};
  KernelView view;
  ReadKernelViewParts("", KernelViewPartsDeciding("", wanted), &view);
  OwnerFinding finding;
  FindKernelOwner(view, wanted, &finding);
  char line[kLineCapacity];
  if (debugMode != 0) {
    DescribeOwnerCheck(finding, wanted, line, sizeof(line));
    PrintText(line);
  }
  // In a cut view, finding no owner proves nothing, so the run stops. An owner that was found is
  // refused further down, cut or not.
  if (!finding.owner.found && view.cut) {
    StopHost(kKernelOwnerStatus,
             "cannot tell whether the kernel has given ports %x-%x to a "
             "driver: its lists are longer than this program reads",
             wanted.first, wanted.last);
  }
  // Zeroed and empty views both come here, as neither can show that the block is free. The cut
  // test has to come first, since the view passed on is taken as whole.
  if (!finding.owner.found && finding.ioports != IoportsView::kAddresses &&
      HoldsPortRight()) {
    RefuseOwnedInRootsView(view, wanted);
  }
  if (!finding.owner.found) return;
  DescribeKernelOwner(finding.owner, line, sizeof(line));
  StopHost(kKernelOwnerStatus, "%s", line);
}
