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

#endif  // PLATFORM_HOST_PROCESS_RUNNING_FILE_H_
