// The state file is the CardState itself, byte for byte. A new file is
// written whole under a temporary name and then linked into place, so that
// no process ever maps a half-written card, and two processes that start at
// once agree on one file.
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

bool DefaultCardStatePath(char* path, size_t capacity) {
  // A build that names a settings folder keeps the card there too.
  if (kConfigDirectory[0] != '\0') {
    int written =
        snprintf(path, capacity, "%s/%s", kConfigDirectory, kCardStateFileName);
    return written > 0 && static_cast<size_t>(written) < capacity;
  }
  char self[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (length <= 0) return false;
  self[length] = '\0';
  char* slash = strrchr(self, '/');
  if (slash == nullptr) return false;
  *slash = '\0';
  int written = snprintf(path, capacity, "%s/%s", self, kCardStateFileName);
  return written > 0 && static_cast<size_t>(written) < capacity;
}

// Writes a power-on card to a temporary file and links it in as path.
// Losing the race to another process that creates it first is no error.
static bool CreateCardState(const char* path, char* error, size_t capacity) {
  char temporary[PATH_MAX];
  snprintf(temporary, sizeof(temporary), "%s.new.%ld", path,
           static_cast<long>(getpid()));
  int fd = open(temporary, O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) {
    snprintf(error, capacity, "cannot create card state file %s: %s", path,
             strerror(errno));
    return false;
  }
  static CardState fresh;
  CardReset(&fresh);
  bool written =
      write(fd, &fresh, sizeof(fresh)) == static_cast<ssize_t>(sizeof(fresh));
  close(fd);
  bool linked = written && (link(temporary, path) == 0 || errno == EEXIST);
  int savedErrno = errno;
  unlink(temporary);
  if (!linked) {
    snprintf(error, capacity, "cannot create card state file %s: %s", path,
             strerror(savedErrno));
  }
  return linked;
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

static void* MapWhole(int fd, const char* path, char* error, size_t capacity) {
  struct stat status;
  if (fstat(fd, &status) != 0) {
    snprintf(error, capacity, "cannot read card state file %s: %s", path,
             strerror(errno));
    return nullptr;
  }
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
  CardState* card = OpenCardStateKept(path, error, capacity, &descriptor);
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
                             int* descriptor) {
  *descriptor = -1;
  int fd = open(path, O_RDWR | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    if (!CreateCardState(path, error, capacity)) return nullptr;
    fd = open(path, O_RDWR | O_CLOEXEC);
  }
  if (fd < 0) {
    snprintf(error, capacity, "cannot open card state file %s: %s", path,
             strerror(errno));
    return nullptr;
  }
  void* mapped = MapWhole(fd, path, error, capacity);
  if (mapped == nullptr) {
    close(fd);
    return nullptr;
  }
  CardState* card = static_cast<CardState*>(mapped);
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
