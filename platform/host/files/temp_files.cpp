// A name of our own is ".base.PID.N.NS": the process, a count within it,
// and the clock's nanoseconds, so that no two saves ever pick the same one.
// The file is locked (flock) from its creation on: a sweep leaves alone
// every name whose lock is held, which covers a save on another machine
// that shares the folder, where the process number means nothing.
#include "platform/host/files/temp_files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "platform/host/files/file_writes.h"

namespace {

constexpr int kTempNameTries = 100;

void NewTempName(const char* base, char* name) {
  static unsigned counter = 0;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  snprintf(name, kTempNameCapacity, ".%s.%ld.%u.%lx", base,
           static_cast<long>(getpid()), counter++,
           static_cast<unsigned long>(now.tv_nsec));
}

// Skips the digits at text, of the given base; null when there are none.
const char* SkipNumber(const char* text, int radix, long* value) {
  char* end;
  errno = 0;
  *value = strtol(text, &end, radix);
  bool digitFirst = (*text >= '0' && *text <= '9') ||
                    (radix == 16 && ((*text >= 'a' && *text <= 'f')));
  return digitFirst && errno == 0 && end != text ? end : nullptr;
}

// The process that made name, when it is one of ours beside base; else 0.
long MakerOf(const char* name, const char* base) {
  size_t baseLength = strlen(base);
  if (name[0] != '.' || strncmp(name + 1, base, baseLength) != 0 ||
      name[1 + baseLength] != '.') {
    return 0;
  }
  long pid, count, nanoseconds;
  const char* at = SkipNumber(name + baseLength + 2, 10, &pid);
  if (at == nullptr || *at++ != '.') return 0;
  at = SkipNumber(at, 10, &count);
  if (at == nullptr || *at++ != '.') return 0;
  at = SkipNumber(at, 16, &nanoseconds);
  return at != nullptr && *at == '\0' && pid > 0 ? pid : 0;
}

bool ProcessIsGone(long pid) {
  return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A regular file whose lock nobody holds: its save ended with no rename.
bool Abandoned(int directory, const char* name) {
  int fd = openat(directory, name,
                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool abandoned = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                   flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return abandoned;
}

bool OpenNamed(int directory, const char* base, TempFile* temp) {
  for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
    NewTempName(base, temp->name);
    temp->fd =
        openat(directory, temp->name,
               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (temp->fd >= 0) return true;
    temp->name[0] = '\0';
    if (errno != EEXIST) return false;
  }
  return false;
}

// The direct way needs, on older kernels, a right that root alone has; the
// way through /proc needs /proc.
bool Link(int fd, int directory, const char* name) {
  if (linkat(fd, "", directory, name, AT_EMPTY_PATH) == 0) return true;
  char self[48];
  snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  return linkat(AT_FDCWD, self, directory, name, AT_SYMLINK_FOLLOW) == 0;
}

}  // namespace

bool OpenTempFile(int directory, const char* base, bool unnamed,
                  TempFile* temp) {
  temp->fd = -1;
  temp->name[0] = '\0';
  if (unnamed) temp->fd = OpenUnnamedFile(directory);
  if (temp->fd < 0 && !OpenNamed(directory, base, temp)) return false;
  if (flock(temp->fd, LOCK_EX | LOCK_NB) != 0) {
    // A file system without locks: the process number alone guards it.
  }
  return true;
}

bool NameTempFile(int directory, const char* base, TempFile* temp) {
  if (temp->name[0] != '\0') return true;
  char name[kTempNameCapacity];
  for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
    NewTempName(base, name);
    if (Link(temp->fd, directory, name)) {
      memcpy(temp->name, name, sizeof name);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

void SweepStaleTempFiles(int directory, const char* base) {
  int listing = dup(directory);
  if (listing < 0) return;
  DIR* entries = fdopendir(listing);
  if (entries == nullptr) {
    close(listing);
    return;
  }
  while (dirent* entry = readdir(entries)) {
    const char* name = entry->d_name;
    long pid = MakerOf(name, base);
    if (pid == 0 || !ProcessIsGone(pid)) continue;
    if (Abandoned(directory, name)) unlinkat(directory, name, 0);
  }
  closedir(entries);
}

void HoldEndingSignals(sigset_t* found) {
  static const int kEnding[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGXFSZ};
  sigset_t ending;
  sigemptyset(&ending);
  for (int number : kEnding) sigaddset(&ending, number);
  sigprocmask(SIG_BLOCK, &ending, found);
}

void ReleaseEndingSignals(const sigset_t* found, bool saveFailed) {
  sigset_t pending;
  if (saveFailed && sigpending(&pending) == 0 &&
      sigismember(&pending, SIGXFSZ) == 1 && sigismember(found, SIGXFSZ) == 0) {
    sigset_t limit;
    sigemptyset(&limit);
    sigaddset(&limit, SIGXFSZ);
    const struct timespec now = {0, 0};
    sigtimedwait(&limit, nullptr, &now);
  }
  sigprocmask(SIG_SETMASK, found, nullptr);
}
