#include "platform/host/privilege/port_trace.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/privilege/invoking_user.h"
#include "platform/host/privilege/user_files.h"
#include "platform/host/privilege/user_paths.h"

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
constexpr mode_t kNewTraceMode = 0644;
constexpr int kMakeTries = 3;

// A file that the trace may be appended to: a regular file, never opened
// before that is known (a device such as /dev/watchdog or /dev/port acts
// on the open, or takes the lines as writes of its own). Root appends to
// none that another name also reaches (a hard link to a file of the
// system) and none of a user other than the one it works for: under sudo
// that is the invoking user, and a file of root's is not theirs to name.
FileRules TraceRules() {
  FileRules rules;
  rules.secondNames = SecondNames::kRefused;
  rules.owner = FindInvokingUser().uid;
  return rules;
}

// A new file under the name that the walk reached, made with O_EXCL, so
// nothing under that name is followed or opened. Under sudo it is the
// invoking user's. -1 with errno when it cannot be made.
int MakeTrace(const ResolvedName& file, struct stat* made) {
  int fd = openat(file.folder, file.name, kTraceFlags | O_CREAT | O_EXCL,
                  kNewTraceMode);
  if (fd < 0) return -1;
  fchmod(fd, kNewTraceMode);  // whatever the umask
  InvokingUser user = FindInvokingUser();
  if (user.underSudo && fchown(fd, user.uid, user.gid) != 0) {
    // The trace stays root's; it is still written.
  }
  if (fstat(fd, made) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// The file that the walk of name reached, opened or made; -1 with the
// reason in error, or -1 with *again set when the name changed meanwhile.
int OpenOrMake(const char* name, struct stat* opened, bool* again, char* reason,
               size_t capacity) {
  *again = false;
  ResolvedName file;
  PathEnd end = ResolveUserPath(name, &file);
  int fd = -1;
  if (end == PathEnd::kRefusedLink || end == PathEnd::kDangling) {
    snprintf(reason, capacity, "%s", file.reason);
  } else if (end == PathEnd::kFailed) {
    snprintf(reason, capacity, "%s", strerror(file.error));
  } else if (end == PathEnd::kAbsent && !MayMakeForInvokingUser(file.folder)) {
    snprintf(reason, capacity,
             "under sudo a new file goes only in a folder of yours");
  } else if (end == PathEnd::kAbsent) {
    fd = MakeTrace(file, opened);
    *again = fd < 0 && errno == EEXIST;
    if (fd < 0) snprintf(reason, capacity, "%s", strerror(errno));
  } else {
    fd = OpenCheckedFile(file, kTraceFlags, TraceRules(), opened, reason,
                         capacity);
    // Removed since the walk: walk it again.
    *again = fd == kFileUnopened && opened->st_mode == 0;
  }
  ReleaseResolvedName(&file);
  return fd >= 0 ? fd : -1;
}

bool Open(TraceSink* sink, const char* name, char* error, size_t capacity) {
  int fd = -1;
  struct stat opened;
  char reason[kPathReasonCapacity] = "it keeps changing";
  bool again = true;
  for (int attempt = 0; fd < 0 && again && attempt < kMakeTries; ++attempt) {
    fd = OpenOrMake(name, &opened, &again, reason, sizeof reason);
  }
  if (fd < 0) {
    if (again) snprintf(reason, sizeof reason, "it keeps changing");
    return Refuse(sink, name, error, capacity, reason);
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
