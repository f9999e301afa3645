#include "platform/host/files/file_identity.h"

#include <stdlib.h>
#include <string.h>

namespace {

// The type counts too: a freed inode number can come back at once for
// whatever is made next under the name, a folder for instance.
struct Seen {
  bool present;
  dev_t device;
  ino_t inode;
  mode_t type;
};

// One name and what stood under it last; a run sees a few names.
struct SeenName {
  char* path;
  Seen seen;
  SeenName* next;
};

SeenName* seenNames = nullptr;
// A name that could not be noted (no memory) makes every name count as
// changed: root then saves over nothing rather than over a file unchecked.
bool lostTrack = false;

Seen Describe(const struct stat* file) {
  if (file == nullptr) return {false, 0, 0, 0};
  return {true, file->st_dev, file->st_ino,
          static_cast<mode_t>(file->st_mode & S_IFMT)};
}

SeenName* FindSeen(const char* path) {
  for (SeenName* each = seenNames; each != nullptr; each = each->next) {
    if (strcmp(each->path, path) == 0) return each;
  }
  return nullptr;
}

}  // namespace

void RememberFileSeen(const char* path, const struct stat* file) {
  SeenName* entry = FindSeen(path);
  if (entry == nullptr) {
    entry = static_cast<SeenName*>(malloc(sizeof(SeenName)));
    char* copy = strdup(path);
    if (entry == nullptr || copy == nullptr) {
      free(entry);
      free(copy);
      lostTrack = true;
      return;
    }
    *entry = {copy, {}, seenNames};
    seenNames = entry;
  }
  entry->seen = Describe(file);
}

bool IsFileSeen(const char* path, const struct stat* now) {
  if (lostTrack) return false;
  const SeenName* entry = FindSeen(path);
  if (entry == nullptr) return true;
  Seen current = Describe(now);
  const Seen& seen = entry->seen;
  if (current.present != seen.present) return false;
  return !current.present ||
         (current.device == seen.device && current.inode == seen.inode &&
          current.type == seen.type);
}
