#include "platform/host/privilege/capabilities.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/capability.h>
#include <unistd.h>

#include "driver/exit_status.h"
#include "platform/host/process/host_stop.h"

namespace {

// What root's saves and traces still need once the ports are granted: to
// write in a user's folder, to give a new file to the user, to keep a
// file's owner and mode.
const cap_value_t kRootKeeps[] = {CAP_CHOWN, CAP_DAC_OVERRIDE, CAP_FOWNER};

bool HoldsAnyCapability() {
  cap_t now = cap_get_proc();
  if (now == nullptr) return true;  // unknown: assume the worst
  bool held = false;
  for (cap_value_t value = 0; cap_valid(value); ++value) {
    cap_flag_value_t effective = CAP_CLEAR, permitted = CAP_CLEAR;
    cap_get_flag(now, value, CAP_EFFECTIVE, &effective);
    cap_get_flag(now, value, CAP_PERMITTED, &permitted);
    held = held || effective == CAP_SET || permitted == CAP_SET;
  }
  cap_free(now);
  return held;
}

// Root's kept set, as far as the process has it: a boot unit may have
// bounded it to the ports alone.
void KeepForRoot(cap_t now, cap_t next) {
  for (cap_value_t value : kRootKeeps) {
    cap_flag_value_t permitted = CAP_CLEAR;
    cap_get_flag(now, value, CAP_PERMITTED, &permitted);
    if (permitted != CAP_SET) continue;
    cap_set_flag(next, CAP_PERMITTED, 1, &value, CAP_SET);
    cap_set_flag(next, CAP_EFFECTIVE, 1, &value, CAP_SET);
  }
}

}  // namespace

void DropCapabilities() {
  cap_t now = cap_get_proc();
  cap_t next = cap_init();  // every flag clear
  if (now != nullptr && next != nullptr && geteuid() == 0) {
    KeepForRoot(now, next);
  }
  // Clearing the permitted set clears the ambient one with it.
  bool failed = now == nullptr || next == nullptr || cap_set_proc(next) != 0;
  int error = errno;
  cap_free(now);
  cap_free(next);
  if (failed) {
    StopHost(kDropFailedStatus, "cannot give up the capabilities: %s",
             strerror(error));
  }
}

void ForgetTerminalPathsWhilePrivileged() {
  if (!HoldsAnyCapability()) return;
  unsetenv("TERMINFO");
  unsetenv("TERMINFO_DIRS");
  unsetenv("HOME");
}
