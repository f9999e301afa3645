// The state file is the CardState itself, byte for byte. A new file is
// written whole under a temporary name and then linked into place, so that
// no process ever maps a half-written card, and two processes that start at
// once agree on one file. Its name is walked and its file opened as the
// Linux program opens every name a user gave
// (platform/host/privilege/user_files.h).
#include "sim/card_state_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "build_config.h"
#include "platform/host/privilege/user_files.h"
#include "platform/host/privilege/user_paths.h"
#include "platform/host/process/running_file.h"
#include "sim/state_folder.h"

static constexpr mode_t kNewCardMode = 0644;

static const char* runningFile = nullptr;

void NoteRunningFile(const char* path) {
  runningFile = path;
}

// The state file's name in the folder of the running file named by self.
static bool NameBesideFile(const char* self, char* path, size_t capacity) {
  const char* slash = strrchr(self, '/');
  if (slash == nullptr) return false;
  int written =
      snprintf(path, capacity, "%.*s/%s", static_cast<int>(slash - self), self,
               kCardStateFileName);
  return written > 0 && static_cast<size_t>(written) < capacity;
}

// Each of these holds its buffers in a frame of its own, apart from the
// usual way: the name beside the running file that the entry noted.
[[gnu::noinline]] static bool NameInUserStateFolder(char* path,
                                                    size_t capacity) {
  char folder[PATH_MAX];
  char error[PATH_MAX + 128];
  if (!FindUserStateFolder(folder, sizeof folder, error, sizeof error)) {
    return false;
  }
  int written = snprintf(path, capacity, "%s/%s", folder, kCardStateFileName);
  return written > 0 && static_cast<size_t>(written) < capacity;
}

[[gnu::noinline]] static bool NameBesideRunningFile(char* path,
                                                    size_t capacity) {
  char self[PATH_MAX];
  if (ReadRunningFile(self, sizeof self) == 0) return false;
  return NameBesideFile(self, path, capacity);
}

bool DefaultCardStatePath(char* path, size_t capacity) {
  // A build for the real ports keeps a simulated card out of the system's
  // settings folder, in each user's own; a build that names a settings
  // folder for the simulated card keeps the card there too.
  if (kDefaultPortsAreIo) return NameInUserStateFolder(path, capacity);
  if (kConfigDirectory[0] != '\0') {
    int written =
        snprintf(path, capacity, "%s/%s", kConfigDirectory, kCardStateFileName);
    return written > 0 && static_cast<size_t>(written) < capacity;
  }
  if (runningFile != nullptr) {
    return NameBesideFile(runningFile, path, capacity);
  }
  return NameBesideRunningFile(path, capacity);
}

bool MakeDefaultCardFolder(char* error, size_t capacity) {
  return !kDefaultPortsAreIo || MakeUserStateFolder(error, capacity);
}

// Writes a power-on card to a temporary file beside name in folder and links
// it in under name; neither is made through a link. Losing the race to
// another process that creates it first is no error.
static bool CreateCardState(int folder, const char* name, const char* path,
                            char* error, size_t capacity) {
  char temporary[NAME_MAX + 1];
  int length = snprintf(temporary, sizeof(temporary), ".%s.new.%ld", name,
                        static_cast<long>(getpid()));
  int fd = length > 0 && static_cast<size_t>(length) < sizeof(temporary)
               ? openat(folder, temporary,
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        kNewCardMode)
               : -1;
  if (fd < 0) {
    snprintf(error, capacity, "cannot create card state file %s: %s", path,
             strerror(length > 0 ? errno : ENAMETOOLONG));
    return false;
  }
  fchmod(fd, kNewCardMode);  // whatever the umask
  static CardState fresh;
  CardReset(&fresh);
  bool written =
      write(fd, &fresh, sizeof(fresh)) == static_cast<ssize_t>(sizeof(fresh));
  close(fd);
  bool linked = written && (linkat(folder, temporary, folder, name, 0) == 0 ||
                            errno == EEXIST);
  int savedErrno = errno;
  unlinkat(folder, temporary, 0);
  if (!linked) {
    snprintf(error, capacity, "cannot create card state file %s: %s", path,
             strerror(savedErrno));
  }
  return linked;
}

// The state file under path, opened for reading and writing once it is
// known to be a regular file (a device or a link planted under the name is
// never opened as the card), and made first when nothing stands there.
static int OpenStateFile(const char* path, char* error, size_t capacity,
                         struct stat* info) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    ResolvedName file;
    PathEnd end = ResolveUserPath(path, &file);
    char reason[kPathReasonCapacity] = "";
    int fd = kFileUnopened;
    if (end == PathEnd::kFile) {
      fd = OpenCheckedFile(file, O_RDWR | O_NOCTTY, FileRules(), info, reason,
                           sizeof(reason));
    } else if (end == PathEnd::kAbsent && attempt == 0) {
      bool made =
          CreateCardState(file.folder, file.name, path, error, capacity);
      ReleaseResolvedName(&file);
      if (!made) return -1;
      continue;
    } else {
      snprintf(reason, sizeof(reason), "%s",
               end == PathEnd::kFailed   ? strerror(file.error)
               : end == PathEnd::kAbsent ? strerror(ENOENT)
                                         : file.reason);
    }
    ReleaseResolvedName(&file);
    if (fd < 0) {
      snprintf(error, capacity, "cannot open card state file %s: %s", path,
               reason);
    }
    return fd >= 0 ? fd : -1;
  }
  return -1;
}

// The reason why a mapped file is not a card of this layout, or null.
static const char* Foreignness(const CardState* card) {
  if (memcmp(card->magic, kCardMagic, sizeof(card->magic)) != 0) {
    return "bad magic";
  }
  if (card->version != kCardLayoutVersion) return "unknown layout version";
  if (card->size != sizeof(CardState)) return "wrong recorded size";
  return nullptr;
}

// The file's status as it was opened tells its size.
static void* MapWhole(int fd, const struct stat& status, const char* path,
                      char* error, size_t capacity) {
  if (status.st_size != static_cast<off_t>(sizeof(CardState))) {
    snprintf(error, capacity,
             "%s is not a card state file (wrong size: %lld bytes, not %zu); "
             "remove it to start a new card",
             path, static_cast<long long>(status.st_size), sizeof(CardState));
    return nullptr;
  }
  void* mapped = mmap(nullptr, sizeof(CardState), PROT_READ | PROT_WRITE,
                      MAP_SHARED, fd, 0);
  if (mapped == MAP_FAILED) {
    snprintf(error, capacity, "cannot map card state file %s: %s", path,
             strerror(errno));
    return nullptr;
  }
  return mapped;
}

CardState* OpenCardState(const char* path, char* error, size_t capacity) {
  int descriptor;
  struct stat info;
  CardState* card =
      OpenCardStateKept(path, error, capacity, &descriptor, &info);
  if (card != nullptr) close(descriptor);
  return card;
}

void MarkCardState(CardState* card) {
  reinterpret_cast<volatile uint8_t*>(card)[sizeof(CardState)] = kCardMark;
}

bool CardStateCut(int descriptor) {
  struct stat status;
  return fstat(descriptor, &status) == 0 &&
         status.st_size < static_cast<off_t>(sizeof(CardState));
}

CardState* OpenCardStateKept(const char* path, char* error, size_t capacity,
                             int* descriptor, struct stat* info) {
  *descriptor = -1;
  int fd = OpenStateFile(path, error, capacity, info);
  if (fd < 0) return nullptr;
  void* mapped = MapWhole(fd, *info, path, error, capacity);
  if (mapped == nullptr) {
    close(fd);
    return nullptr;
  }
  CardState* card = static_cast<CardState*>(mapped);
  // The mark is written before anything is read: the page comes in
  // writable at once, one fault and not two. The file is whole, and in a
  // file not of this layout the mark falls past its end.
  MarkCardState(card);
  if (const char* reason = Foreignness(card)) {
    snprintf(error, capacity,
             "%s is not a card state file (%s); remove it to start a new card",
             path, reason);
    munmap(mapped, sizeof(CardState));
    close(fd);
    return nullptr;
  }
  *descriptor = fd;
  return card;
}
