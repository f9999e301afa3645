// The port trace: one line per access, appended to a file that is followed
// by its name. The name is walked as user_paths.h says; what stands under
// it is opened only once it is known to be a regular file (user_files.h),
// so a FIFO or a device is refused without being opened, or it is made
// there with O_EXCL, mode 0644. Root appends only to a file with no second
// name, its own, or under sudo the invoking user's, and makes one under
// sudo only in a folder of that user's.
#ifndef PLATFORM_HOST_PRIVILEGE_PORT_TRACE_H_
#define PLATFORM_HOST_PRIVILEGE_PORT_TRACE_H_

#include <limits.h>
#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

#include "platform/host/privilege/port_cycle.h"

constexpr size_t kTraceNameCapacity = PATH_MAX;

struct TraceSink {
  int fd = -1;
  dev_t device = 0;
  ino_t inode = 0;
  char name[kTraceNameCapacity] = "";     // the file fd is open on
  char refused[kTraceNameCapacity] = "";  // a name that failed, not retried
};

// Makes the sink write to the file that name stands for now (empty: no
// trace); a file removed or replaced since is opened again by its name.
// False, with a one-line reason in error, when that file cannot be opened
// for the trace; the name is then refused until it changes.
bool FollowTraceFile(TraceSink* sink, const char* name, char* error,
                     size_t capacity);
// Appends the access's line: "outb 0224 04", "inw 0532 1234".
void WriteTraceLine(TraceSink* sink, PortCycle cycle, uint16_t port,
                    uint16_t value);
void CloseTraceSink(TraceSink* sink);

#endif  // PLATFORM_HOST_PRIVILEGE_PORT_TRACE_H_
