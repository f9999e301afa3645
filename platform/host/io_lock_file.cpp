/*
 * Opens the lock file or makes it, then accepts only a regular file. OpenOrMake leaves its reason
 * in errno, which OpenIoLockFile turns into text.
 */
#include "platform/host/io_lock_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_NOFOLLOW makes a link fail with ELOOP; O_NONBLOCK keeps a FIFO without a writer from holding
// up the open.
constexpr int kOpenFlags =
    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
constexpr mode_t kLockMode = 0644;  // every user may open it to lock
constexpr int kMakeTries = 3;

int Refuse(char* error, size_t capacity, const char* path, const char* why) {
  snprintf(error, capacity, "cannot open the lock file %s: %s", path, why);
  return -1;
}

// The existing file, or a new one; -1 with errno.
int OpenOrMake(const char* path) {
  for (int attempt = 0; attempt < kMakeTries; ++attempt) {
    int fd = open(path, kOpenFlags);
    if (fd >= 0 || errno != ENOENT) return fd;
    fd = open(path, kOpenFlags | O_CREAT | O_EXCL, kLockMode);
    if (fd >= 0) {
      fchmod(fd, kLockMode);  // whatever the umask
      return fd;
    }
    // EEXIST means that the name was taken since the open above, so the next round opens what is
    // there now.
    if (errno != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

int OpenIoLockFile(const char* path, char* error, size_t capacity) {
  int fd = OpenOrMake(path);
  if (fd < 0) {
    return Refuse(error, capacity, path,
                  errno == ELOOP ? "it is a link" : strerror(errno));
  }
  struct stat info;
  // Asked of the descriptor, so the answer is about the file that was opened, whatever path names
  // by now.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return Refuse(error, capacity, path, "it is not a regular file");
  }
  return fd;
}
