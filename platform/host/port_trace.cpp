#include "platform/host/port_trace.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/invoking_user.h"
#include "platform/host/user_paths.h"

namespace {

// One line per access: port in 4 hex digits, value in 2 (byte) or 4 (word).
const char* const kTraceFormats[] = {"inb %04x %02x\n", "outb %04x %02x\n",
                                     "inw %04x %04x\n", "outw %04x %04x\n"};

// True while the file open is still the one that the name stands for.
bool StillNamed(const TraceSink* sink) {
  struct stat named;
  return stat(sink->name, &named) == 0 && named.st_dev == sink->device &&
         named.st_ino == sink->inode;
}

bool Refuse(TraceSink* sink, const char* name, char* error, size_t capacity,
            const char* reason) {
  snprintf(sink->refused, sizeof(sink->refused), "%s", name);
  snprintf(error, capacity, "cannot write the port trace to %s: %s", name,
           reason);
  return false;
}

constexpr int kTraceFlags =
    O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
constexpr int kMakeTries = 3;

// A file that the trace may be appended to. Root writes only a regular
// file (a device such as /dev/port would take the lines as writes of its
// own), none that another name also reaches (a hard link to a file of the
// system), and none of a user other than the one it works for: under sudo
// that is the invoking user, and a file of root's is not theirs to name.
const char* Unfit(const struct stat& opened) {
  if (S_ISFIFO(opened.st_mode) || S_ISSOCK(opened.st_mode)) {
    return "it is a FIFO";
  }
  if (geteuid() != 0) return nullptr;
  if (!S_ISREG(opened.st_mode)) return "it is no regular file";
  if (opened.st_nlink > 1) return "it has more than one name (a hard link)";
  if (opened.st_uid != FindInvokingUser().uid) {
    return "it belongs to another user";
  }
  return nullptr;
}

// Opens the file under the name that the walk reached, or makes it there
// with O_EXCL: nothing under that name is followed. A new file under sudo
// is the invoking user's. -1 with errno when it cannot be had.
int OpenOrMake(const ResolvedName& file, PathEnd end) {
  if (end == PathEnd::kFile) return openat(file.folder, file.name, kTraceFlags);
  int fd = openat(file.folder, file.name, kTraceFlags | O_CREAT | O_EXCL, 0644);
  InvokingUser user = FindInvokingUser();
  if (fd >= 0 && user.underSudo && fchown(fd, user.uid, user.gid) != 0) {
    // The trace stays root's; it is still written.
  }
  return fd;
}

bool Open(TraceSink* sink, const char* name, char* error, size_t capacity) {
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < kMakeTries; ++attempt) {
    ResolvedName file;
    PathEnd end = ResolveUserPath(name, &file);
    if (end == PathEnd::kRefusedLink || end == PathEnd::kDangling) {
      return Refuse(sink, name, error, capacity, file.reason);
    }
    if (end == PathEnd::kFailed) {
      return Refuse(sink, name, error, capacity, strerror(file.error));
    }
    if (end == PathEnd::kAbsent && !MayMakeForInvokingUser(file.folder)) {
      ReleaseResolvedName(&file);
      return Refuse(sink, name, error, capacity,
                    "under sudo a new file goes only in a folder of yours");
    }
    fd = OpenOrMake(file, end);
    int failure = errno;
    ReleaseResolvedName(&file);
    // A name made or removed since the walk: walk it again.
    if (fd < 0 && (failure == EEXIST || failure == ENOENT)) continue;
    // A FIFO with no reader fails to open at once (ENXIO); one with a
    // reader opens, and is refused all the same: the reader may stop.
    if (fd < 0) {
      return Refuse(sink, name, error, capacity,
                    failure == ENXIO   ? "it is a FIFO"
                    : failure == ELOOP ? "it is a link"
                                       : strerror(failure));
    }
  }
  struct stat opened;
  const char* unfit = fd < 0 ? "it keeps changing" : nullptr;
  if (fd >= 0 && fstat(fd, &opened) != 0) unfit = strerror(errno);
  if (unfit == nullptr) unfit = Unfit(opened);
  if (unfit != nullptr) {
    if (fd >= 0) close(fd);
    return Refuse(sink, name, error, capacity, unfit);
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  sink->fd = fd;
  sink->device = opened.st_dev;
  sink->inode = opened.st_ino;
  snprintf(sink->name, sizeof(sink->name), "%s", name);
  return true;
}

}  // namespace

bool FollowTraceFile(TraceSink* sink, const char* name, char* error,
                     size_t capacity) {
  bool sameName = strcmp(name, sink->name) == 0;
  if (sink->fd >= 0 && sameName && StillNamed(sink)) return true;
  CloseTraceSink(sink);
  if (strcmp(name, sink->refused) != 0) sink->refused[0] = '\0';
  if (name[0] == '\0' || sink->refused[0] != '\0') return true;
  return Open(sink, name, error, capacity);
}

void WriteTraceLine(TraceSink* sink, PortCycle cycle, uint16_t port,
                    uint16_t value) {
  if (sink->fd < 0) return;
  char line[32];
  int length = snprintf(line, sizeof(line), kTraceFormats[cycle], port, value);
  if (write(sink->fd, line, static_cast<size_t>(length)) < 0) {
    // A trace that can no longer be written is dropped, not the run.
    CloseTraceSink(sink);
  }
}

void CloseTraceSink(TraceSink* sink) {
  if (sink->fd >= 0) close(sink->fd);
  sink->fd = -1;
  sink->name[0] = '\0';
}
