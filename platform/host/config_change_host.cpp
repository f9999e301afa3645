// The settings file is told apart by its device and inode, which every
// save changes (a save renames a new file into place), and by a hash of
// its bytes, which an edit in place changes. It is found as the loader
// finds it: what no load would read (no regular file, a link that may not
// be followed, a file that the rules refuse) counts as no file.
#include <fcntl.h>
#include <stdint.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/clib.h"
#include "platform/host/files/file_identity.h"
#include "platform/host/privilege/user_files.h"
#include "platform/host/privilege/user_paths.h"
#include "platform/host/process/clib_hooks.h"
#include "settings/config_change.h"
#include "settings/config_path.h"

namespace {

struct FileImage {
  bool present;
  struct stat info;
  uint64_t hash;
};

// The name noted, and what stood there.
char notedPath[kHostPathCapacity] = "";
FileImage notedImage;

// 64-bit FNV-1a.
constexpr uint64_t kHashStart = 14695981039346656037ull;
constexpr uint64_t kHashPrime = 1099511628211ull;

uint64_t HashFile(int fd) {
  uint64_t hash = kHashStart;
  char bytes[512];
  ssize_t count;
  while ((count = read(fd, bytes, sizeof bytes)) > 0) {
    for (ssize_t i = 0; i < count; ++i) {
      hash = (hash ^ static_cast<uint8_t>(bytes[i])) * kHashPrime;
    }
  }
  return hash;
}

// Nothing is opened by its name: a device under it is never opened.
FileImage TakeImage() {
  FileImage image = {};
  if (configPath[0] == '\0') return image;
  PathEnd end;
  char reason[kPathReasonCapacity];
  int fd = OpenUserFile(configPath, O_RDONLY | O_NONBLOCK | O_NOCTTY,
                        SettingsFileRules(configPath), &image.info, &end,
                        reason, sizeof reason);
  if (fd < 0) return image;
  image.present = true;
  image.hash = HashFile(fd);
  close(fd);
  return image;
}

}  // namespace

// The file noted is also the one that a save of root's may replace.
void NoteConfigFile() {
  notedImage = TakeImage();
  CopyText(notedPath, configPath, sizeof notedPath);
  RememberFileSeen(configPath, notedImage.present ? &notedImage.info : nullptr);
}

uint16_t ConfigFileChanged() {
  if (notedPath[0] == '\0' ||
      CompareText(notedPath, configPath, sizeof notedPath) != 0) {
    return 0;
  }
  FileImage now = TakeImage();
  if (now.present != notedImage.present) return 1;
  bool same = !now.present || (now.info.st_dev == notedImage.info.st_dev &&
                               now.info.st_ino == notedImage.info.st_ino &&
                               now.hash == notedImage.hash);
  return same ? 0 : 1;
}
