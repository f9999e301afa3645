// The user's own state folder, where a build whose default is the real
// ports keeps the simulated card and the settings that a run on it saves:
// $XDG_STATE_HOME/27brt40t, or ~/.local/state/27brt40t. So an experiment
// on the simulated card never reaches the system's settings folder, which
// the boot unit reads, and each user has a card of their own.
//
// While the run is privileged (root, or rights from the file: a
// capability, set-user-ID) the environment is not read: the folder lies in
// the home that the password database gives the real user, and every part
// of it below that home must be a folder of the runner's, not a link.
#ifndef SIM_STATE_FOLDER_H_
#define SIM_STATE_FOLDER_H_

#include <stddef.h>

// Where the folder lies: walk from anchor (followed as the kernel follows
// it) through the parts of below; strict: no link below anchor, and each
// part the runner's own.
struct StateFolderPlace {
  const char* anchor;
  const char* below;
  bool strict;
};

// What chooses the place: whether the run is privileged, the variables
// (null when unset) and the home in the password database (null: none).
struct StateFolderInputs {
  bool privileged;
  const char* stateHome;  // $XDG_STATE_HOME
  const char* home;       // $HOME
  const char* passwordHome;
};

// The place for these inputs; below points into storage of its own, valid
// until the next call. False when no home is known.
bool PlanStateFolder(const StateFolderInputs& inputs, StateFolderPlace* place);

// The folder's full name for this run. False, with a one-line reason in
// error, when no home is known or the name does not fit.
bool FindUserStateFolder(char* path, size_t capacity, char* error,
                         size_t errorCapacity);

// Makes the parts of place that are missing, each mode 0700 whatever the
// umask, working on descriptors from anchor down, and checks that the last
// is a folder of the runner's that no one else may write. False with a
// one-line reason that names path.
bool MakeStateFolder(const StateFolderPlace& place, const char* path,
                     char* error, size_t errorCapacity);

// Makes this run's folder (FindUserStateFolder's) as MakeStateFolder does.
bool MakeUserStateFolder(char* error, size_t errorCapacity);

#endif  // SIM_STATE_FOLDER_H_
