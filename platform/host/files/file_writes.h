// The primitives through which the host's files reach the disk. The
// program binds the plain ones; the tests bind ones that can fail on
// demand.
#ifndef PLATFORM_HOST_FILES_FILE_WRITES_H_
#define PLATFORM_HOST_FILES_FILE_WRITES_H_

#include <stddef.h>
#include <sys/types.h>

// Writes all count bytes to fd: 0 when done, 1 (with errno) when not.
int WriteFileBytes(int fd, const char* bytes, size_t count);
// A new file without a name in directory, open for writing with mode 0600:
// its descriptor, or -1 (with errno) where the file system has none.
int OpenUnnamedFile(int directory);
// Gives the file on fd the permission bits mode: 0 when done, -1 (with
// errno) when not.
int ChangeFileMode(int fd, mode_t mode);
// Sends what fd holds, a file or a directory, to the disk: 0 when done, -1
// (with errno) when not.
int SyncFile(int fd);

#endif  // PLATFORM_HOST_FILES_FILE_WRITES_H_
