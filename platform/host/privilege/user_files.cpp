#include "platform/host/privilege/user_files.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "platform/host/privilege/invoking_user.h"

namespace {

constexpr int kLookFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
const char* keptToInvokingUser = nullptr;

const char* TypeReason(mode_t mode) {
  if (S_ISLNK(mode)) return "it is a link";
  if (S_ISFIFO(mode)) return "it is a FIFO";
  return "it is no regular file";
}

// A file with more than one name is root's to use only as rules say: a
// second name of a file of root's in a user's folder is that user's doing,
// and so is one in a folder of root's that others may write (the folder
// that root shares with the port group).
bool SecondNamesAllowed(const struct stat& info, int folder,
                        const FileRules& rules) {
  if (info.st_nlink <= 1) return true;
  struct stat where;
  if (rules.secondNames != SecondNames::kOnlyTheFolderOwners ||
      fstat(folder, &where) != 0 || where.st_uid != info.st_uid) {
    return false;
  }
  return where.st_uid != 0 || (where.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The rule that the file breaks, in reason; false when it keeps them all.
bool BreaksRules(const struct stat& info, const ResolvedName& file,
                 const FileRules& rules, char* reason, size_t capacity) {
  const char* broken = nullptr;
  if (!S_ISREG(info.st_mode)) {
    broken = TypeReason(info.st_mode);
  } else if (rules.onlyOwnerWrites && (info.st_mode & (S_IWGRP | S_IWOTH))) {
    broken = "others may write it";
  } else if (file.opener != 0 && !rules.everyRun) {
    return false;
  } else if (!SecondNamesAllowed(info, file.folder, rules)) {
    broken = "it has more than one name (a hard link)";
  } else if (rules.owner != kAnyFileOwner && info.st_uid != rules.owner) {
    snprintf(reason, capacity, "it belongs to user %u, not to user %u",
             static_cast<unsigned>(info.st_uid),
             static_cast<unsigned>(rules.owner));
    return true;
  }
  if (broken != nullptr) snprintf(reason, capacity, "%s", broken);
  return broken != nullptr;
}

// The inode that look holds, opened for real; the magic link of /proc
// names that inode, whatever stands under its name by now.
int Reopen(int look, int flags, const struct stat& looked, char* reason,
           size_t capacity) {
  char self[48];
  snprintf(self, sizeof self, "/proc/self/fd/%d", look);
  int fd = open(self, (flags & ~(O_NOFOLLOW | O_CREAT | O_EXCL)) | O_CLOEXEC);
  if (fd < 0) {
    snprintf(reason, capacity, "%s", strerror(errno));
    return kFileUnopened;
  }
  struct stat opened;
  if (fstat(fd, &opened) != 0 || opened.st_dev != looked.st_dev ||
      opened.st_ino != looked.st_ino) {
    close(fd);
    snprintf(reason, capacity, "it changed while it was opened");
    return kFileRefused;
  }
  return fd;
}

// A folder that only this run's user and root may write: no one else can
// swap what stands under a name in it between a look and an open.
bool OnlyOursToChange(const ResolvedName& file) {
  if (!file.looked) return false;
  struct stat folder = file.folderInfo;
  if (!file.folderKnown && fstat(file.folder, &folder) != 0) return false;
  return (folder.st_uid == file.opener || folder.st_uid == 0) &&
         (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// What the walk saw is no longer under the name (it was removed or
// another file renamed over it): the name is looked at again.
constexpr int kLookGone = -3;

// The open where the walk's look still holds: in a folder that no one else
// may change, the object that the walk saw under the name is still there,
// unless this user or root has changed it since; then kLookGone.
int OpenLookedAt(const ResolvedName& file, int flags, const FileRules& rules,
                 struct stat* info, char* reason, size_t capacity) {
  if (BreaksRules(file.info, file, rules, reason, capacity)) {
    *info = file.info;
    return kFileRefused;
  }
  int fd = openat(file.folder, file.name,
                  (flags & ~(O_CREAT | O_EXCL)) | O_NOFOLLOW | O_CLOEXEC);
  struct stat opened;
  if (fd >= 0 && fstat(fd, &opened) == 0 && opened.st_dev == file.info.st_dev &&
      opened.st_ino == file.info.st_ino) {
    *info = opened;
    return fd;
  }
  if (fd >= 0) close(fd);
  return kLookGone;
}

}  // namespace

int OpenCheckedFile(const ResolvedName& file, int flags, const FileRules& rules,
                    struct stat* info, char* reason, size_t capacity) {
  *info = {};
  if (OnlyOursToChange(file)) {
    int fd = OpenLookedAt(file, flags, rules, info, reason, capacity);
    if (fd != kLookGone) return fd;
  }
  int look = openat(file.folder, file.name, kLookFlags);
  if (look < 0 || fstat(look, info) != 0) {
    snprintf(reason, capacity, "%s", strerror(errno));
    if (look >= 0) close(look);
    *info = {};
    return kFileUnopened;
  }
  int fd = kFileRefused;
  if (!BreaksRules(*info, file, rules, reason, capacity)) {
    fd = Reopen(look, flags, *info, reason, capacity);
  }
  close(look);
  return fd;
}

int OpenUserFile(const char* path, int flags, const FileRules& rules,
                 struct stat* info, PathEnd* end, char* reason,
                 size_t capacity) {
  ResolvedName file;
  *end = ResolveUserPath(path, &file);
  *info = {};
  int fd = kFileUnopened;
  if (*end == PathEnd::kFile) {
    fd = OpenCheckedFile(file, flags, rules, info, reason, capacity);
  } else if (*end == PathEnd::kAbsent) {
    snprintf(reason, capacity, "%s", strerror(ENOENT));
  } else if (*end == PathEnd::kFailed) {
    snprintf(reason, capacity, "%s", strerror(file.error));
  } else {
    snprintf(reason, capacity, "%s", file.reason);
    fd = kFileRefused;
  }
  ReleaseResolvedName(&file);
  return fd;
}

void KeepToInvokingUsersFiles(const char* path) {
  keptToInvokingUser = path;
}

FileRules SettingsFileRules(const char* path) {
  InvokingUser user = FindInvokingUser();
  bool kept =
      keptToInvokingUser != nullptr && strcmp(path, keptToInvokingUser) == 0;
  FileRules rules;
  rules.owner = kept && user.underSudo ? user.uid : kAnyFileOwner;
  return rules;
}
