// The lock file of the real ports. It lives in a folder that every user
// may write (/run/lock), so whatever stands under its name may be another
// user's: a file of theirs is used as it is, and anything else is refused
// at once instead of waited for.
#ifndef PLATFORM_HOST_IO_LOCK_FILE_H_
#define PLATFORM_HOST_IO_LOCK_FILE_H_

#include <stddef.h>

// A descriptor on the regular file under path, which may be locked with
// flock: opened read-only without O_CREAT (which root may not use on
// another user's file in a sticky folder), or made with O_EXCL, mode 0644,
// when nothing is there. -1, with a one-line reason in error, when path
// holds a link, a FIFO, a folder or anything else, or cannot be opened.
int OpenIoLockFile(const char* path, char* error, size_t capacity);

#endif  // PLATFORM_HOST_IO_LOCK_FILE_H_
