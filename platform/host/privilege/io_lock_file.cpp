// The folder and the file are looked at through O_PATH descriptors, never
// opened by name: what stands under a name is checked first (a link, a
// FIFO, a file of another user), and the lock file is then opened through
// user_files.h. Root makes what is missing: the folder with the build's
// group and mode, the file with the port right's group, mode 0640,
// whatever the umask.
#include "platform/host/privilege/io_lock_file.h"

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "build_config.h"
#include "platform/host/privilege/io_ports.h"
#include "platform/host/privilege/user_files.h"

namespace {

constexpr int kLookFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
constexpr int kMakeTries = 2;

__attribute__((format(printf, 3, 4))) int Refuse(char* error, size_t capacity,
                                                 const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(error, capacity, format, arguments);
  va_end(arguments);
  return -1;
}

// The number of the group of that name; root's where this machine has none.
gid_t GroupId(const char* name) {
  const struct group* found = getgrnam(name);
  return found != nullptr ? found->gr_gid : 0;
}

// Why what stands under the folder's name is no lock folder, or null.
const char* FolderFault(const struct stat& info, mode_t allowed) {
  if (S_ISLNK(info.st_mode)) return "it is a link";
  if (!S_ISDIR(info.st_mode)) return "it is no folder";
  if (info.st_uid != 0) return "it is not root's";
  if (info.st_mode & S_IWOTH) return "others may write it";
  if ((info.st_mode & S_IWGRP) && !(allowed & S_IWGRP)) {
    return "its group may write it";
  }
  return nullptr;
}

// A new folder of root's in the shared parent: no one else may rename or
// remove it there, so its owner and mode go on by its name.
bool MakeFolder(int parent, const char* name, const IoLockPlace& place) {
  return mkdirat(parent, name, 0700) == 0 &&
         fchownat(parent, name, 0, GroupId(place.folderGroup),
                  AT_SYMLINK_NOFOLLOW) == 0 &&
         fchmodat(parent, name, place.folderMode, 0) == 0;
}

bool MakeLock(int folder, const IoLockPlace& place) {
  int fd = openat(folder, kIoLockName,
                  O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool done = fchown(fd, 0, GroupId(place.lockGroup)) == 0 &&
              fchmod(fd, kIoLockMode) == 0;
  int failure = errno;
  close(fd);
  if (!done) unlinkat(folder, kIoLockName, 0);
  errno = failure;
  return done;
}

int RefuseMissing(char* error, size_t capacity, const char* path) {
  char self[PATH_MAX];
  RunningProgramPath(self, sizeof self);
  return Refuse(error, capacity,
                "no lock file %s for the real ports: root makes it at boot "
                "(the tmpfiles entry 27brt40t.conf), or now: sudo %s "
                "--prepare-ports",
                path, self);
}

// The folder's parent, as an O_PATH descriptor, and the folder's own name
// in it; -1 with the line in error.
int OpenParent(const char* folder, const char** name, char* error,
               size_t capacity) {
  char parentPath[PATH_MAX];
  snprintf(parentPath, sizeof parentPath, "%s", folder);
  char* slash = strrchr(parentPath, '/');
  if (slash == nullptr || slash[1] == '\0') {
    return Refuse(error, capacity, "no lock folder in %s", folder);
  }
  *name = folder + (slash - parentPath) + 1;
  slash[slash == parentPath ? 1 : 0] = '\0';
  int parent = open(parentPath, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) {
    return Refuse(error, capacity, "cannot open the lock folder %s: %s", folder,
                  strerror(errno));
  }
  return parent;
}

// The folder, as an O_PATH descriptor; made first where it is missing and
// mayMake allows. -1 with the line in error.
int OpenFolder(const IoLockPlace& place, bool mayMake, const char* lockPath,
               char* error, size_t capacity) {
  const char* name = nullptr;
  int parent = OpenParent(place.folder, &name, error, capacity);
  if (parent < 0) return -1;
  int folder = -1;
  int failure = 0;
  for (int attempt = 0; folder < 0 && attempt < kMakeTries; ++attempt) {
    folder = openat(parent, name, kLookFlags);
    failure = errno;
    if (folder >= 0 || failure != ENOENT || !mayMake) break;
    if (!MakeFolder(parent, name, place) && errno != EEXIST) {
      failure = errno;
      close(parent);
      return Refuse(error, capacity, "cannot make the lock folder %s: %s",
                    place.folder, strerror(failure));
    }
  }
  close(parent);
  if (folder < 0 && failure == ENOENT) {
    return RefuseMissing(error, capacity, lockPath);
  }
  struct stat info;
  if (folder < 0 || fstat(folder, &info) != 0) {
    if (folder >= 0) {
      failure = errno;
      close(folder);
    }
    return Refuse(error, capacity, "cannot open the lock folder %s: %s",
                  place.folder, strerror(failure));
  }
  if (const char* fault = FolderFault(info, place.folderMode)) {
    close(folder);
    return Refuse(error, capacity,
                  "the lock folder %s, user %u's, is spoiled: %s; root may "
                  "remove it",
                  place.folder, static_cast<unsigned>(info.st_uid), fault);
  }
  return folder;
}

int RefuseUnopened(char* error, size_t capacity, const char* path,
                   const IoLockPlace& place, const char* reason) {
  if (strcmp(reason, strerror(EACCES)) != 0) {
    return Refuse(error, capacity, "cannot open the lock file %s: %s", path,
                  reason);
  }
  char right[PATH_MAX * 3 + 256];
  DescribePortRight(right, sizeof right);
  return Refuse(error, capacity,
                "no right to the lock file %s of the real ports (group %s's): "
                "%s, and join the group %s",
                path, place.lockGroup, right, place.lockGroup);
}

}  // namespace

IoLockPlace BuildsIoLockPlace() {
  return {kIoLockFolder, static_cast<mode_t>(kIoLockFolderMode),
          kIoLockFolderGroup, kPortGroup};
}

int OpenIoLockFile(const IoLockPlace& place, bool mayMake, char* error,
                   size_t capacity) {
  char path[PATH_MAX];
  snprintf(path, sizeof path, "%s/%s", place.folder, kIoLockName);
  ResolvedName file;
  file.folder = OpenFolder(place, mayMake, path, error, capacity);
  if (file.folder < 0) return -1;
  snprintf(file.name, sizeof file.name, "%s", kIoLockName);
  Refuse(error, capacity, "cannot open the lock file %s: it keeps changing",
         path);
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < kMakeTries; ++attempt) {
    struct stat info;
    char reason[kPathReasonCapacity];
    fd = OpenCheckedFile(file, O_RDONLY | O_NONBLOCK | O_NOCTTY, kRootsOwnFile,
                         &info, reason, sizeof reason);
    if (fd >= 0) break;
    if (fd == kFileRefused) {
      Refuse(error, capacity,
             "the lock file %s, user %u's, is spoiled: %s; root may remove it",
             path, static_cast<unsigned>(info.st_uid), reason);
      break;
    }
    if (info.st_mode != 0) {
      RefuseUnopened(error, capacity, path, place, reason);
      break;
    }
    if (!mayMake) {
      RefuseMissing(error, capacity, path);
      break;
    }
    if (!MakeLock(file.folder, place) && errno != EEXIST) {
      Refuse(error, capacity, "cannot make the lock file %s: %s", path,
             strerror(errno));
      break;
    }
  }
  ReleaseResolvedName(&file);
  return fd >= 0 ? fd : -1;
}
