#include "platform/host/process/running_file.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <string.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The ids that the program was started with, as the kernel hands them
// over beside the name: no call to ask them again.
bool RunsWithPrivilege() {
  return getauxval(AT_EUID) == 0 || getauxval(AT_UID) != getauxval(AT_EUID) ||
         getauxval(AT_GID) != getauxval(AT_EGID) || getauxval(AT_SECURE) != 0;
}

// A whole name whose parts are all names: none empty ("//"), "." or "..".
bool IsPlainName(const char* name) {
  if (name[0] != '/') return false;
  for (const char* part = name + 1;; ++part) {
    size_t length = strcspn(part, "/");
    if (length == 0 || strncmp(part, "..", length) == 0) return false;
    part += length;
    if (*part == '\0') return true;
  }
}

// name as a whole name in path: a relative one stands in the current
// folder, which is the one it was started in while nothing has moved.
bool MakeWhole(const char* name, char* path, size_t capacity) {
  while (name[0] == '.' && name[1] == '/') {
    name += 2;
    while (name[0] == '/') ++name;  // ".//a" is "a", not "/a"
  }
  size_t folder = 0;
  if (name[0] != '/') {
    if (getcwd(path, capacity) == nullptr || path[0] != '/') return false;
    folder = strlen(path);
    if (folder > 1) path[folder++] = '/';
  }
  size_t length = strlen(name);
  if (folder + length + 1 > capacity) return false;
  memcpy(path + folder, name, length + 1);
  return true;
}

// A regular file stands under path, reached through no link in any part:
// the kernel's walk refuses every link on the way (or where it cannot,
// the name does not serve).
bool IsRegularFileWithoutLinks(const char* path) {
  struct open_how how = {};
  how.flags = O_PATH | O_CLOEXEC;
  how.resolve = RESOLVE_NO_SYMLINKS;
  int fd =
      static_cast<int>(syscall(SYS_openat2, AT_FDCWD, path, &how, sizeof how));
  if (fd < 0) return false;
  struct stat info;
  bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  close(fd);
  return regular;
}

}  // namespace

size_t ReadRunningFile(char* path, size_t capacity) {
  if (capacity < 2) return 0;
  ssize_t length = readlink("/proc/self/exe", path, capacity - 1);
  if (length <= 0) return 0;
  path[length] = '\0';
  return static_cast<size_t>(length);
}

size_t ReadStartingName(char* path, size_t capacity) {
  const char* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (name == nullptr || RunsWithPrivilege() ||
      !MakeWhole(name, path, capacity) || !IsPlainName(path) ||
      !IsRegularFileWithoutLinks(path)) {
    return 0;
  }
  return strlen(path);
}
