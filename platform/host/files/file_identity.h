// What this run has seen under a file's name: the file that it loaded or
// saved there, or nothing. Root saves only over what it saw, so that a
// file put under the name meanwhile (a link, another file) is left alone.
#ifndef PLATFORM_HOST_FILES_FILE_IDENTITY_H_
#define PLATFORM_HOST_FILES_FILE_IDENTITY_H_

#include <sys/stat.h>

// Notes what stands under path now; null: nothing does.
void RememberFileSeen(const char* path, const struct stat* file);
// True when what stands under path now (null: nothing) is the file last
// seen there, by device, inode and type, or nothing as before; also when the
// name was never seen.
bool IsFileSeen(const char* path, const struct stat* now);

#endif  // PLATFORM_HOST_FILES_FILE_IDENTITY_H_
