/*
 * Passes writes, unnamed files, mode changes and syncs on to the real system calls until a global
 * set by the test tells one to fail with a fixed errno. The two counters run down as calls succeed
 * and stay at 0, so failure lasts until the test sets them again.
 */
#include "tests/support/failing_file_writes.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/files/file_writes.h"

long writeBytesBeforeFailure = -1;
long syncsBeforeFailure = -1;
bool unnamedFilesMissing = false;
bool modeChangesFail = false;

int WriteFileBytes(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    size_t chunk = count;
    if (writeBytesBeforeFailure >= 0) {
      if (writeBytesBeforeFailure == 0) {
        errno = ENOSPC;
        return 1;
      }
      // Cuts the write to what is left: with 10 bytes left and 25 to write, 10 reach the file and
      // the next pass fails with ENOSPC.
      if (chunk > static_cast<size_t>(writeBytesBeforeFailure)) {
        chunk = static_cast<size_t>(writeBytesBeforeFailure);
      }
    }
    ssize_t written = write(fd, bytes, chunk);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return 1;
    if (writeBytesBeforeFailure > 0) writeBytesBeforeFailure -= written;
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return 0;
}

int OpenUnnamedFile(int directory) {
  if (unnamedFilesMissing) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

int ChangeFileMode(int fd, mode_t mode) {
  if (modeChangesFail) {
    errno = EPERM;
    return -1;
  }
  return fchmod(fd, mode);
}

int SyncFile(int fd) {
  if (syncsBeforeFailure == 0) {
    errno = EIO;
    return -1;
  }
  if (syncsBeforeFailure > 0) --syncsBeforeFailure;
  return fsync(fd);
}
