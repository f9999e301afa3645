// The port group's number is looked up by its name at each use: a group
// that this machine lacks makes no folder the shared one.
#include "platform/host/privilege/shared_settings.h"

#include <grp.h>
#include <limits.h>
#include <stdio.h>
#include <unistd.h>

#include "build_config.h"
#include "platform/host/privilege/invoking_user.h"

namespace {

char openSettings[PATH_MAX] = "";
// Said apart from the name: a run that notes none reads no page of it.
bool openSettingsNoted = false;

// Root, and under sudo the user who asked: whoever else writes is another.
bool TrustedUser(uid_t uid) {
  InvokingUser user = FindInvokingUser();
  return uid == 0 || (user.underSudo && uid == user.uid);
}

bool TrustedGroup(gid_t gid) {
  InvokingUser user = FindInvokingUser();
  return gid == 0 || (user.underSudo && gid == user.gid);
}

// True when a group not trusted, or others, may write what info is.
bool WritableByOthers(const struct stat& info) {
  return (info.st_mode & S_IWOTH) ||
         ((info.st_mode & S_IWGRP) && !TrustedGroup(info.st_gid));
}

}  // namespace

bool IsPortGroupFolder(const struct stat& folder) {
  const struct group* group = getgrnam(kPortGroup);
  return group != nullptr && S_ISDIR(folder.st_mode) && folder.st_uid == 0 &&
         folder.st_gid == group->gr_gid && (folder.st_mode & S_ISGID) &&
         (folder.st_mode & S_IWGRP) && !(folder.st_mode & S_IWOTH);
}

bool OthersMayHaveWritten(const struct stat& file, const struct stat& folder) {
  if (!TrustedUser(file.st_uid) || WritableByOthers(file)) return true;
  if (!TrustedUser(folder.st_uid)) return true;
  return WritableByOthers(folder) && !(folder.st_mode & S_ISVTX);
}

void NoteSettingsFileRead(const char* path, const struct stat& file,
                          int folder) {
  if (openSettingsNoted) return;
  // A folder that cannot be looked at counts as another's.
  struct stat where;
  if (fstat(folder, &where) != 0 || OthersMayHaveWritten(file, where)) {
    snprintf(openSettings, sizeof openSettings, "%s", path);
    openSettingsNoted = openSettings[0] != '\0';
  }
}

const char* SettingsFileOpenToOthers() {
  return openSettingsNoted ? openSettings : nullptr;
}
