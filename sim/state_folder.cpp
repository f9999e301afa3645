// The user's state folder. Who may steer it: an unprivileged run, its own
// user, through $XDG_STATE_HOME and $HOME, with nothing but that user's
// rights; a privileged run, anyone who chose its environment (sudo with
// kept variables, a program that runs the file with a capability), so it
// takes the home from the password database and follows no link below it.
// Another local user can reach a folder only through a place that they may
// write, which the last folder's owner and mode shut out.
#include "sim/state_folder.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kStateBelowHome[] = ".local/state/27brt40t";
constexpr char kProgramFolder[] = "27brt40t";
constexpr mode_t kStateFolderMode = 0700;
constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;

char planned[PATH_MAX];

// Root, or rights that came with the file (AT_SECURE: a capability or a
// set-user-ID or set-group-ID bit); either way not the user's own choice.
bool RunIsPrivileged() {
  return geteuid() == 0 || getuid() == 0 || getauxval(AT_SECURE) != 0;
}

bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

// One line into error; false, for the caller's return.
__attribute__((format(printf, 3, 4))) bool Say(char* error, size_t capacity,
                                               const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(error, capacity, format, arguments);
  va_end(arguments);
  return false;
}

// The folder below, one part of place.below: opened as the place's rules
// say, made 0700 where it is missing. -1 with the reason otherwise.
int EnterPart(int folder, const char* part, const StateFolderPlace& place,
              const char* path, char* error, size_t capacity) {
  int flags =
      O_PATH | O_DIRECTORY | O_CLOEXEC | (place.strict ? O_NOFOLLOW : 0);
  int next = openat(folder, part, flags);
  bool made = false;
  if (next < 0 && errno == ENOENT) {
    made = mkdirat(folder, part, kStateFolderMode) == 0;
    if (!made && errno != EEXIST) {
      Say(error, capacity, "cannot make %s: %s", path, strerror(errno));
      return -1;
    }
    // Only the folder that this run made gets its mode set here.
    next = openat(
        folder, part,
        (made ? O_RDONLY : O_PATH) | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (next < 0) {
    int openError = errno;
    struct stat link;
    bool isLink = fstatat(folder, part, &link, AT_SYMLINK_NOFOLLOW) == 0 &&
                  S_ISLNK(link.st_mode);
    if (isLink) {
      Say(error, capacity, "refused %s: its part %s is a link%s", path, part,
          place.strict ? ", which a privileged run does not follow"
                       : " to no folder");
    } else {
      Say(error, capacity, "cannot open %s: %s", path, strerror(openError));
    }
    return -1;
  }
  struct stat info;
  bool owned = fstat(next, &info) == 0 && info.st_uid == geteuid();
  if ((place.strict || made) && !owned) {
    Say(error, capacity, "refused %s: its part %s is user %u's, not yours",
        path, part, static_cast<unsigned>(info.st_uid));
  } else if (made && fchmod(next, kStateFolderMode) != 0) {
    Say(error, capacity, "cannot set the mode of %s: %s", path,
        strerror(errno));
  } else {
    return next;
  }
  close(next);
  return -1;
}

// The last folder: the runner's, and no one else may write in it.
bool CheckLastFolder(int folder, const char* path, char* error,
                     size_t capacity) {
  struct stat info;
  if (fstat(folder, &info) != 0)
    return Say(error, capacity, "cannot read %s: %s", path, strerror(errno));
  if (info.st_uid != geteuid()) {
    return Say(error, capacity, "refused %s: it is user %u's, not yours", path,
               static_cast<unsigned>(info.st_uid));
  }
  if ((info.st_mode & kOthersWrite) != 0) {
    return Say(error, capacity,
               "refused %s: others may write in it (chmod go-w it)", path);
  }
  return true;
}

// This run's place: the environment counts only when the run is not
// privileged, and the password database is read only when no variable
// gives the place.
bool PlanThisRun(StateFolderPlace* place, char* error, size_t capacity) {
  StateFolderInputs inputs = {};
  inputs.privileged = RunIsPrivileged();
  if (!inputs.privileged) {
    inputs.stateHome = getenv("XDG_STATE_HOME");
    inputs.home = getenv("HOME");
  }
  if (PlanStateFolder(inputs, place)) return true;
  static char passwordHome[PATH_MAX];
  struct passwd* entry = getpwuid(getuid());
  if (entry != nullptr && entry->pw_dir != nullptr) {
    snprintf(passwordHome, sizeof passwordHome, "%s", entry->pw_dir);
    inputs.passwordHome = passwordHome;
  }
  if (PlanStateFolder(inputs, place)) return true;
  return Say(error, capacity,
             "no home for user %u in %s, for the simulated card's folder",
             static_cast<unsigned>(getuid()),
             inputs.privileged ? "the password database"
                               : "$HOME or the password database");
}

bool JoinPlace(const StateFolderPlace& place, char* path, size_t capacity,
               char* error, size_t errorCapacity) {
  size_t anchorLength = strlen(place.anchor);
  bool slash = anchorLength > 0 && place.anchor[anchorLength - 1] == '/';
  int written = snprintf(path, capacity, "%s%s%s", place.anchor,
                         slash ? "" : "/", place.below);
  if (written > 0 && static_cast<size_t>(written) < capacity) return true;
  return Say(error, errorCapacity,
             "the simulated card's folder under %s is too long a name",
             place.anchor);
}

}  // namespace

bool FindUserStateFolder(char* path, size_t capacity, char* error,
                         size_t errorCapacity) {
  StateFolderPlace place;
  return PlanThisRun(&place, error, errorCapacity) &&
         JoinPlace(place, path, capacity, error, errorCapacity);
}

bool MakeUserStateFolder(char* error, size_t errorCapacity) {
  StateFolderPlace place;
  char path[PATH_MAX];
  return PlanThisRun(&place, error, errorCapacity) &&
         JoinPlace(place, path, sizeof path, error, errorCapacity) &&
         MakeStateFolder(place, path, error, errorCapacity);
}

bool PlanStateFolder(const StateFolderInputs& inputs, StateFolderPlace* place) {
  int written;
  if (!inputs.privileged && IsAbsolute(inputs.stateHome)) {
    place->anchor = "/";
    place->strict = false;
    written = snprintf(planned, sizeof planned, "%s/%s", inputs.stateHome + 1,
                       kProgramFolder);
  } else {
    bool ownHome = !inputs.privileged && IsAbsolute(inputs.home);
    place->anchor = ownHome ? inputs.home : inputs.passwordHome;
    place->strict = inputs.privileged;
    if (!IsAbsolute(place->anchor)) return false;
    written = snprintf(planned, sizeof planned, "%s", kStateBelowHome);
  }
  place->below = planned;
  return written > 0 && static_cast<size_t>(written) < sizeof planned;
}

bool MakeStateFolder(const StateFolderPlace& place, const char* path,
                     char* error, size_t capacity) {
  int folder = open(place.anchor, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    return Say(error, capacity, "cannot open %s: %s", place.anchor,
               strerror(errno));
  }
  char parts[PATH_MAX];
  snprintf(parts, sizeof parts, "%s", place.below);
  char* rest = nullptr;
  for (char* part = strtok_r(parts, "/", &rest); part != nullptr && folder >= 0;
       part = strtok_r(nullptr, "/", &rest)) {
    if (strcmp(part, ".") == 0) continue;
    int next = EnterPart(folder, part, place, path, error, capacity);
    close(folder);
    folder = next;
  }
  if (folder < 0) return false;
  bool usable = CheckLastFolder(folder, path, error, capacity);
  close(folder);
  return usable;
}
