// Who the run works for. Under sudo the process is root, but the files it
// makes for the user and the files it trusts are the invoking user's.
#ifndef PLATFORM_HOST_PRIVILEGE_INVOKING_USER_H_
#define PLATFORM_HOST_PRIVILEGE_INVOKING_USER_H_

#include <sys/types.h>

struct InvokingUser {
  uid_t uid;
  gid_t gid;
  bool underSudo;  // root, and SUDO_UID/SUDO_GID named another user
};

// The real user; for root, the user that SUDO_UID and SUDO_GID name when
// both are plain numbers (sudo sets them; root alone can set them here).
InvokingUser FindInvokingUser();
// Under sudo a new file of the user's naming goes only in a folder of
// theirs: true there, and wherever the run is not under sudo.
bool MayMakeForInvokingUser(int folder);
// True when root started the run itself: real and effective user 0. A run
// that has its rights from the file (a capability, set-user-ID) is not.
bool StartedByRoot();

#endif  // PLATFORM_HOST_PRIVILEGE_INVOKING_USER_H_
