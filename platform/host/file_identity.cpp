#include "platform/host/file_identity.h"

#include <map>
#include <string>

namespace {

// The type counts too: a freed inode number can come back at once for
// whatever is made next under the name, a folder for instance.
struct Seen {
  bool present;
  dev_t device;
  ino_t inode;
  mode_t type;
};

std::map<std::string, Seen> seenFiles;

Seen Describe(const struct stat* file) {
  if (file == nullptr) return {false, 0, 0, 0};
  return {true, file->st_dev, file->st_ino,
          static_cast<mode_t>(file->st_mode & S_IFMT)};
}

}  // namespace

void RememberFileSeen(const char* path, const struct stat* file) {
  seenFiles[path] = Describe(file);
}

bool IsFileSeen(const char* path, const struct stat* now) {
  auto seen = seenFiles.find(path);
  if (seen == seenFiles.end()) return true;
  Seen current = Describe(now);
  if (current.present != seen->second.present) return false;
  return !current.present || (current.device == seen->second.device &&
                              current.inode == seen->second.inode &&
                              current.type == seen->second.type);
}
