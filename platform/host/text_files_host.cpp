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
// target is known, in the target's own directory, where the rename that
// puts it in place is atomic: without a name until it is whole, where the
// file system allows.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "driver/clib.h"
#include "platform/host/file_writes_host.h"
#include "platform/host/temp_files_host.h"

struct TextFile {
  FILE* stream;      // reading
  std::string path;  // writing: the name given, and the text so far
  std::string text;
};

namespace {

constexpr int kMaxLinkHops = 40;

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

// The text in a temporary file beside base, with the owner and mode, on
// the disk, and under a name for the rename; false when any step fails.
// An unnamed file that cannot be given a name says so in named.
bool WriteTempFile(int directory, const std::string& base,
                   const std::string& text, bool unnamed, TempFile* temp,
                   bool* named) {
  *named = true;
  if (!OpenTempFile(directory, base, unnamed, temp)) return false;
  // The owner and mode go on once the text is whole, before the sync, so
  // that they reach the disk with it.
  bool done = WriteFileBytes(temp->fd, text.data(), text.size()) == 0;
  if (done) TakeOwnerAndMode(temp->fd, directory, base);
  done = done && SyncFile(temp->fd) == 0;
  if (done && !NameTempFile(directory, base, temp)) *named = done = false;
  done = close(temp->fd) == 0 && done;
  if (!done && !temp->name.empty()) {
    unlinkat(directory, temp->name.c_str(), 0);
  }
  return done;
}

// Writes text in a temporary file beside target and renames it over the
// target, each step checked, so that the target is at every moment the old
// file or the new one, whole, and the new one survives a power cut. Gives
// kReplacedUnsynced when only the folder's record of the rename may be lost.
int PutInPlace(const std::string& target, const std::string& text) {
  std::string file = FollowLinks(target);
  std::string base = BaseOf(file);
  int directory =
      open(DirectoryOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return 1;
  SweepStaleTempFiles(directory, base);
  TempFile temp;
  bool named;
  bool done = WriteTempFile(directory, base, text, true, &temp, &named);
  if (!done && !named) {
    done = WriteTempFile(directory, base, text, false, &temp, &named);
  }
  done = done &&
         renameat(directory, temp.name.c_str(), directory, base.c_str()) == 0;
  int result = done ? 0 : 1;
  if (!done && !temp.name.empty()) {
    unlinkat(directory, temp.name.c_str(), 0);
  } else if (done && SyncFile(directory) != 0 && errno != EINVAL) {
    // The rename may not outlive a power cut. (EINVAL: the file system
    // keeps no directory to sync, and the rename is as safe as it gets.)
    result = kReplacedUnsynced;
  }
  close(directory);
  return result;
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
  int placed = PutInPlace(to, held->second);
  if (placed == 1) return 1;
  heldFiles.erase(held);
  return placed;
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
