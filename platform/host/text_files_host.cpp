// Text files on Linux. A text file is binary on disk: line feeds are widened
// to CR LF on writing and a CR LF read back as a line feed here, so one
// file serves both targets. A lone CR stays in the line, as DOS's text
// mode keeps it.
//
// Only regular files are read: a FIFO, a device or a directory under the
// name reads as no file, and opening it never waits for a writer.
//
// A file opened for writing is held in memory until ReplaceFile puts it in
// place of its target, and RemoveFile drops it unwritten. So the temporary
// name that the caller chose never reaches the disk (a link planted under it
// is never followed), and the real temporary file is made only when the
// target is known: with a unique name, in the target's own directory, where
// the rename that puts it in place is atomic.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "driver/clib.h"
#include "platform/host/file_writes_host.h"

struct TextFile {
  FILE* stream;      // reading
  std::string path;  // writing: the name given, and the text so far
  std::string text;
};

namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kTempNameTries = 100;

std::map<std::string, std::string> heldFiles;  // written, not yet in place

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that path names once every link is followed: a settings file
// that is a link is replaced where the link leads, and the link stays. A
// dangling link leads to the file that it would name.
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    char target[4096];
    ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length <= 0) break;
    target[length] = '\0';
    path = target[0] == '/' ? std::string(target)
                            : DirectoryOf(path) + "/" + target;
  }
  return path;
}

// Creates a new file of its own beside the target, readable by the owner
// alone until it is complete; -1 when none can be made.
int CreateTempFile(int directory, const std::string& base, std::string* name) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    char suffix[48];
    snprintf(suffix, sizeof suffix, ".%ld.%u.%lx", static_cast<long>(getpid()),
             counter++, static_cast<unsigned long>(now.tv_nsec));
    *name = "." + base + suffix;
    int fd = openat(directory, name->c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The owner and mode of the file replaced; a new file gets the mode the
// umask gives, and under sudo the invoking user as its owner, not root.
void TakeOwnerAndMode(int fd, int directory, const std::string& base) {
  struct stat old;
  if (fstatat(directory, base.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Only root may give a file away: it stays the writer's.
    }
    fchmod(fd, old.st_mode & 07777);
    return;
  }
  mode_t mask = umask(0);
  umask(mask);
  const char* uid = getenv("SUDO_UID");
  const char* gid = getenv("SUDO_GID");
  if (geteuid() == 0 && uid != nullptr && gid != nullptr) {
    char* uidEnd;
    char* gidEnd;
    unsigned long user = strtoul(uid, &uidEnd, 10);
    unsigned long group = strtoul(gid, &gidEnd, 10);
    if (*uid != '\0' && *uidEnd == '\0' && *gid != '\0' && *gidEnd == '\0' &&
        fchown(fd, static_cast<uid_t>(user), static_cast<gid_t>(group)) != 0) {
      // The file stays root's; it is still written.
    }
  }
  fchmod(fd, 0666 & ~mask);
}

// Writes text in a temporary file beside target and renames it over the
// target, each step checked, so that the target is at every moment the old
// file or the new one, whole, and the new one survives a power cut.
int PutInPlace(const std::string& target, const std::string& text) {
  std::string file = FollowLinks(target);
  std::string base = BaseOf(file);
  int directory =
      open(DirectoryOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return 1;
  std::string temp;
  int fd = CreateTempFile(directory, base, &temp);
  if (fd < 0) {
    close(directory);
    return 1;
  }
  // The owner and mode go on once the text is whole, before the sync, so
  // that they reach the disk with it.
  bool done = WriteFileBytes(fd, text.data(), text.size()) == 0;
  if (done) TakeOwnerAndMode(fd, directory, base);
  done = done && fsync(fd) == 0;
  done = close(fd) == 0 && done;
  done =
      done && renameat(directory, temp.c_str(), directory, base.c_str()) == 0;
  if (!done) {
    unlinkat(directory, temp.c_str(), 0);
  } else if (fsync(directory) != 0 && errno != EINVAL) {
    // The rename may not outlive a power cut. (EINVAL: the file system
    // keeps no directory to sync, and the rename is as safe as it gets.)
    done = false;
  }
  close(directory);
  return done ? 0 : 1;
}

}  // namespace

TextFile* OpenTextFile(const char* path, const char* mode) {
  if (mode[0] == 'w') {
    // The file is made at the end, beside it; the directory must take it.
    if (access(DirectoryOf(path).c_str(), W_OK | X_OK) != 0) return nullptr;
    return new TextFile{nullptr, path, std::string()};
  }
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return nullptr;
  }
  FILE* stream = fdopen(fd, "rb");
  if (stream == nullptr) {
    close(fd);
    return nullptr;
  }
  return new TextFile{stream, std::string(), std::string()};
}

int ReadTextLine(TextFile* file, char* buffer, int capacity) {
  int length = 0;
  while (length < capacity - 1) {
    int c = getc(file->stream);
    if (c == EOF) break;
    if (c == '\r') {
      int next = getc(file->stream);
      if (next == '\n') {
        c = next;
      } else if (next != EOF) {
        ungetc(next, file->stream);
      }
    }
    buffer[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[length] = '\0';
  return length > 0 ? 1 : 0;
}

int WriteTextString(TextFile* file, const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') file->text += '\r';
    file->text += *p;
  }
  return 0;
}

int CloseTextFile(TextFile* file) {
  int result = 0;
  if (file->stream != nullptr) {
    result = fclose(file->stream) == 0 ? 0 : 1;
  } else {
    heldFiles[file->path].swap(file->text);
  }
  delete file;
  return result;
}

int RemoveFile(const char* path) {
  if (heldFiles.erase(path) != 0) return 0;
  return remove(path) == 0 ? 0 : 1;
}

int ReplaceFile(const char* from, const char* to) {
  auto held = heldFiles.find(from);
  if (held == heldFiles.end()) {
    return rename(from, to) == 0 ? 0 : 1;
  }
  // A file that could not be put in place stays held for RemoveFile.
  if (PutInPlace(to, held->second) != 0) return 1;
  heldFiles.erase(held);
  return 0;
}

// The file's own mode decides, not the caller's rights: root may write any
// file, but a file without write bits counts as read-only, as on DOS. A
// protected file refuses the write that the caller meant to make.
int IsWriteProtected(const char* path) {
  struct stat info;
  if (stat(path, &info) != 0) return 0;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return 1;
  return access(path, W_OK) == 0 ? 0 : 1;
}
