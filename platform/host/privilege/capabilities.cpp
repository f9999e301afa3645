// The sets are read and written with the kernel's own calls, one capget
// per use and no heap: every start, --version's included, pays for no
// library that probes the kernel before main or sets up a heap for a few
// words.
#include "platform/host/privilege/capabilities.h"

#include <errno.h>
#include <linux/capability.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "driver/exit_status.h"
#include "platform/host/process/host_stop.h"

namespace {

// The kernel's sets in two words each, capabilities 0-31 and 32-63.
struct CapabilitySets {
  __user_cap_data_struct words[_LINUX_CAPABILITY_U32S_3];
};

// What root's saves and traces still need once the ports are granted: to
// write in a user's folder, to give a new file to the user, to keep a
// file's owner and mode.
const int kRootKeeps[] = {CAP_CHOWN, CAP_DAC_OVERRIDE, CAP_FOWNER};

// The calling process's sets (pid 0: this one); false with errno set.
bool ReadOwnSets(CapabilitySets* sets) {
  __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capget, &header, sets->words) == 0;
}

bool WriteOwnSets(CapabilitySets* sets) {
  __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capset, &header, sets->words) == 0;
}

bool HoldsAnyCapability() {
  CapabilitySets now = {};
  if (!ReadOwnSets(&now)) return true;  // unknown: assume the worst
  for (const __user_cap_data_struct& word : now.words) {
    if ((word.effective | word.permitted) != 0) return true;
  }
  return false;
}

// Root's kept set, as far as the process has it: a boot unit may have
// bounded it to the ports alone.
void KeepForRoot(const CapabilitySets& now, CapabilitySets* next) {
  for (int value : kRootKeeps) {
    uint32_t mask = CAP_TO_MASK(value);
    int index = CAP_TO_INDEX(value);
    if ((now.words[index].permitted & mask) == 0) continue;
    next->words[index].permitted |= mask;
    next->words[index].effective |= mask;
  }
}

}  // namespace

void DropCapabilities() {
  CapabilitySets now = {};
  CapabilitySets next = {};  // every flag clear
  bool read = ReadOwnSets(&now);
  if (read && geteuid() == 0) KeepForRoot(now, &next);
  // Clearing the permitted set clears the ambient one with it.
  if (!read || !WriteOwnSets(&next)) {
    StopHost(kDropFailedStatus, "cannot give up the capabilities: %s",
             strerror(errno));
  }
}

void ForgetTerminalPathsWhilePrivileged() {
  if (!HoldsAnyCapability()) return;
  unsetenv("TERMINFO");
  unsetenv("TERMINFO_DIRS");
  unsetenv("HOME");
}
