// Names that a user gave (the settings file, the trace, system.ini), walked
// one part at a time as root must walk them. The kernel's own walk would
// follow every link; here, for root, a link is followed only where the
// kernel's rule for shared folders would let root follow it (the link is
// root's, or the folder's owner's), and a link that another user owns leads
// only to that user's own files and folders. Other users walk as the
// kernel does: their links can reach nothing that they could not write.
#ifndef PLATFORM_HOST_PRIVILEGE_USER_PATHS_H_
#define PLATFORM_HOST_PRIVILEGE_USER_PATHS_H_

#include <limits.h>
#include <stddef.h>
#include <sys/stat.h>

enum class PathEnd {
  kFile,         // something stands under name in folder (never a link)
  kAbsent,       // nothing does; it may be made there
  kDangling,     // for root: the name is a link to nothing; never made
  kRefusedLink,  // for root: a link that may not be followed
  kFailed,       // the walk itself failed (errno in error)
};

constexpr size_t kPathReasonCapacity = 640;  // a message with a whole name in it

struct ResolvedName {
  int folder = -1;  // the folder holding name (O_PATH), or -1
  char name[NAME_MAX + 1] = "";
  struct stat info = {};  // kFile: the object itself
  bool looked = false;    // info is the walk's own look
  uid_t opener = 0;       // the walker (its euid); root's rules until walked
  struct stat folderInfo = {};  // folder's, when folderKnown
  bool folderKnown = false;
  int error = 0;                          // kFailed: the errno
  char reason[kPathReasonCapacity] = "";  // kRefusedLink, kDangling
};

// Walks path from the current folder (or /) and fills out; the caller
// acts on out->folder and out->name only (openat with O_NOFOLLOW, renameat)
// so that nothing is looked up by the whole name again. Free it with
// ReleaseResolvedName.
PathEnd ResolveUserPath(const char* path, ResolvedName* out);
void ReleaseResolvedName(ResolvedName* resolved);

// Under sudo a name that the user typed may reach only their own files: what
// stands under it must be the invoking user's, and where nothing does, the
// folder must be theirs. False, with the reason, otherwise; true wherever
// the run is not under sudo, and for a walk that ends otherwise (its use
// reports that).
bool IsInvokingUsersName(const char* path, char* reason, size_t capacity);

#endif  // PLATFORM_HOST_PRIVILEGE_USER_PATHS_H_
