// The one primitive through which the host's files reach the disk. The
// program binds the plain one; the tests bind one that can fail on demand.
#ifndef PLATFORM_HOST_FILE_WRITES_HOST_H_
#define PLATFORM_HOST_FILE_WRITES_HOST_H_

#include <stddef.h>

// Writes all count bytes to fd: 0 when done, 1 (with errno) when not.
int WriteFileBytes(int fd, const char* bytes, size_t count);

#endif  // PLATFORM_HOST_FILE_WRITES_HOST_H_
