// The running program's file, as the kernel names it: /proc/self/exe, a
// whole path that holds no link, read in one call. argv[0] may be a bare
// name found on PATH; this is the file itself.
#ifndef PLATFORM_HOST_PROCESS_RUNNING_FILE_H_
#define PLATFORM_HOST_PROCESS_RUNNING_FILE_H_

#include <stddef.h>

// Reads the name into path (capacity bytes, terminated) and gives its
// length; 0 where it cannot be read. A name that fills path may be cut;
// one whose file is gone ends in " (deleted)".
size_t ReadRunningFile(char* path, size_t capacity);

// The name that the program was started by, which the kernel hands every
// program beside its environment, where it serves as well as the kernel's
// link: a run with no privilege (neither root nor set-id nor file
// capabilities), a whole name with no ".", ".." or empty part, and a
// regular file under it reached through no link in any part, so that the
// name is the very one that the kernel's link would give. A fresh
// process's first look into /proc is the dearest call of a short run; a
// privileged run pays it, as its caller chose that name. 0 where the name
// does not serve; the caller then reads the kernel's link.
size_t ReadStartingName(char* path, size_t capacity);

#endif  // PLATFORM_HOST_PROCESS_RUNNING_FILE_H_
