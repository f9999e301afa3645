/*
 * Works out whom the run acts for from the process's user numbers and, only when real and
 * effective user are both root, from sudo's environment variables.
 */
#include "platform/host/privilege/invoking_user.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A user or group number, all digits; false for anything else.
bool ReadId(const char* text, unsigned long* id) {
  // strtoul alone would take leading blanks or a sign, turning "-1" into a huge number.
  if (text == nullptr || *text < '0' || *text > '9') return false;
  char* end;
  *id = strtoul(text, &end, 10);
  return *end == '\0';
}

}  // namespace

InvokingUser FindInvokingUser() {
  uid_t real, effective, saved;
  if (getresuid(&real, &effective, &saved) != 0) real = effective = getuid();
  InvokingUser user = {real, getgid(), false};
  unsigned long uid, gid;
  if (effective == 0 && real == 0 && ReadId(getenv("SUDO_UID"), &uid) &&
      ReadId(getenv("SUDO_GID"), &gid)) {
    user = {static_cast<uid_t>(uid), static_cast<gid_t>(gid), true};
  }
  return user;
}

bool MayMakeForInvokingUser(int folder) {
  InvokingUser user = FindInvokingUser();
  struct stat info;
  // Under sudo, a folder that fstat cannot read counts as not theirs.
  return !user.underSudo ||
         (fstat(folder, &info) == 0 && info.st_uid == user.uid);
}

bool StartedByRoot() {
  return getuid() == 0 && geteuid() == 0;
}
