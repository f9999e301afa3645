// The temporary file of a save, beside the file that it replaces. A kill
// during the save leaves no name behind where the file system has files
// without one; where it has not, the names that killed saves left are
// taken away at a later save.
#ifndef PLATFORM_HOST_FILES_TEMP_FILES_H_
#define PLATFORM_HOST_FILES_TEMP_FILES_H_

#include <limits.h>
#include <signal.h>
#include <stddef.h>

// Room for a name of our own beside any base: the kernel refuses one that
// is too long for the folder, as it would have refused the base.
constexpr size_t kTempNameCapacity = NAME_MAX + 64;

struct TempFile {
  int fd;
  char name[kTempNameCapacity];  // empty while the file has no name
};

// Makes a new file in directory for the text of base, readable by the owner
// alone, and locked while this process holds it: without a name when
// unnamed is allowed and the file system can, else under a name of its own
// (".base.PID.N.NS"). False when none can be made.
bool OpenTempFile(int directory, const char* base, bool unnamed,
                  TempFile* temp);
// Gives a file made without a name one of its own, for the rename that
// puts it in place; a named one keeps its name. False when it cannot.
bool NameTempFile(int directory, const char* base, TempFile* temp);
// Removes the names beside base that saves left when their process ended
// before the rename: only names of that form, only regular files, and only
// those whose process is gone and whose lock nobody holds.
void SweepStaleTempFiles(int directory, const char* base);

// While a save's temporary file may have a name, the signals that end a
// run from outside (SIGTERM, SIGINT, SIGHUP, SIGQUIT) and a file-size
// limit's SIGXFSZ are held back: one that comes ends the program only once
// the file is renamed into place or removed. found keeps the mask to give
// back.
void HoldEndingSignals(sigset_t* found);
// Lets the held signals come. After a save that failed, a SIGXFSZ held
// meanwhile is dropped: it was the save's own write over the limit, which
// fails the save like any other error and is reported as one.
void ReleaseEndingSignals(const sigset_t* found, bool saveFailed);

#endif  // PLATFORM_HOST_FILES_TEMP_FILES_H_
