// Opening the file that a user's name stands for. Opening a device can act
// on its own (a watchdog starts counting, a tape rewinds), and a name can be
// swapped between a look and an open, so nothing is opened before it is
// checked: the object under the name is taken with O_PATH | O_NOFOLLOW,
// which opens nothing, its descriptor is checked (type, owner, names), and
// only then is that very inode opened through /proc/self/fd with the real
// flags. In a folder that only the run's own user and root may write, no
// one else can swap the name, so the walk's own look is checked and the
// name opened with O_NOFOLLOW; the descriptor must then hold the file
// looked at, or the name is looked at again as above.
#ifndef PLATFORM_HOST_PRIVILEGE_USER_FILES_H_
#define PLATFORM_HOST_PRIVILEGE_USER_FILES_H_

#include <stddef.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "platform/host/privilege/user_paths.h"

constexpr uid_t kAnyFileOwner = static_cast<uid_t>(-1);

// What root asks of a file with more than one name (a hard link, which any
// user may make to a file of root's where protected_hardlinks is 0).
enum class SecondNames {
  kRefused,              // never used
  kOnlyTheFolderOwners,  // used when it belongs to its folder's owner
};

// What a file must be before it is opened; a regular file always. The
// names and the owner are root's rules (euid 0) unless everyRun says
// otherwise; other users' runs reach only what they could open themselves.
struct FileRules {
  SecondNames secondNames = SecondNames::kOnlyTheFolderOwners;
  uid_t owner = kAnyFileOwner;   // the one owner allowed
  bool onlyOwnerWrites = false;  // no write bit for the group or others
  bool everyRun = false;         // the names and the owner for every run
};

// A file that root makes for the runs without root (the real ports' lock,
// root's view of the port owners): root's, one name, no one else's to
// write, whoever runs.
constexpr FileRules kRootsOwnFile = {SecondNames::kRefused, 0, true, true};

// What the opens give besides a descriptor.
constexpr int kFileUnopened = -1;  // not there, or the open itself failed
constexpr int kFileRefused = -2;   // it breaks a rule; nothing was opened

// Opens the file under file.name in file.folder (a walk's kFile) with flags
// (no O_CREAT) once it is known to keep rules; its status goes to info
// (zeroed when nothing stood there). kFileRefused or kFileUnopened with a
// one-line reason ("it is no regular file") otherwise.
int OpenCheckedFile(const ResolvedName& file, int flags, const FileRules& rules,
                    struct stat* info, char* reason, size_t capacity);

// Walks path as ResolveUserPath does and opens its file as OpenCheckedFile.
// A link that may not be followed is kFileRefused, with the walk's reason;
// *end says how the walk ended (kAbsent: nothing stands under the name).
int OpenUserFile(const char* path, int flags, const FileRules& rules,
                 struct stat* info, PathEnd* end, char* reason,
                 size_t capacity);

// Under sudo, path (a --config name) must stand for a file of the invoking
// user's at every open, not only when the name was first looked at.
void KeepToInvokingUsersFiles(const char* path);
// What root asks of the settings file at path before it reads one: a second
// name only where it is the folder owner's file (else a user could
// hard-link a file of root's under their own name), and for a name kept to
// the invoking user under sudo, a file of that user's at this very open.
FileRules SettingsFileRules(const char* path);

#endif  // PLATFORM_HOST_PRIVILEGE_USER_FILES_H_
