// The lock of the real ports. It lives in a folder that only root may write
// (made at boot by the tmpfiles entry, or by a run as root), and the lock
// file in it is root's, readable by the group that holds the port right
// alone: no other user can make it, hold it open or spoil it. A folder or
// file under those names that is not so is refused with one line naming
// its owner, and never waited for.
#ifndef PLATFORM_HOST_PRIVILEGE_IO_LOCK_FILE_H_
#define PLATFORM_HOST_PRIVILEGE_IO_LOCK_FILE_H_

#include <stddef.h>
#include <sys/types.h>

constexpr char kIoLockName[] = "ports.lock";
constexpr mode_t kIoLockMode = 0640;

// Where the lock lives, and what root gives what it makes there.
struct IoLockPlace {
  const char* folder;       // "/run/lock/27brt40t", in a folder of root's
  mode_t folderMode;        // 0755
  const char* folderGroup;  // "root"
  const char* lockGroup;    // the port right's group: "audio"
};

// This build's place, from build_config.h.
IoLockPlace BuildsIoLockPlace();

// A descriptor on the lock file, read-only, which may be locked with flock.
// With mayMake (a run as root) a missing folder and lock file are made;
// without, their absence is refused with a line that says how root makes
// them. -1 with a one-line reason in error otherwise: a folder or file that
// is spoiled, or a lock file that the run may not open.
int OpenIoLockFile(const IoLockPlace& place, bool mayMake, char* error,
                   size_t capacity);

#endif  // PLATFORM_HOST_PRIVILEGE_IO_LOCK_FILE_H_
