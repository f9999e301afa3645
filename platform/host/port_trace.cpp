#include "platform/host/port_trace.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool Open(TraceSink* sink, const char* name, char* error, size_t capacity) {
  int fd = open(
      name, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
      0644);
  // A FIFO with no reader fails to open at once (ENXIO); one with a
  // reader opens, and is refused all the same: the reader may stop.
  if (fd < 0) {
    return Refuse(sink, name, error, capacity,
                  errno == ENXIO ? "it is a FIFO" : strerror(errno));
  }
  struct stat opened;
  if (fstat(fd, &opened) != 0 || S_ISFIFO(opened.st_mode) ||
      S_ISSOCK(opened.st_mode)) {
    close(fd);
    return Refuse(sink, name, error, capacity, "it is a FIFO");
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
