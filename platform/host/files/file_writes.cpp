// Writes to the disk, resumed after a signal or a short write.
#include "platform/host/files/file_writes.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int WriteFileBytes(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    ssize_t written = write(fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return 1;
    // After a short write the loop goes on behind the bytes taken: of 10 with 4 written, 6 remain.
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return 0;
}

int OpenUnnamedFile(int directory) {
  // Without O_EXCL the file may still be given a name later through linkat; closed unnamed, it
  // vanishes.
  return openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

int ChangeFileMode(int fd, mode_t mode) {
  return fchmod(fd, mode);
}

int SyncFile(int fd) {
  return fsync(fd);
}
