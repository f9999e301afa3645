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
//
// Every name is walked as user_paths.h says, for reading and for saving
// alike, and the file found is opened or replaced by its folder and its
// last name, never by the whole name again.
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "base/clib.h"
#include "platform/host/clib_host.h"
#include "platform/host/file_identity.h"
#include "platform/host/file_writes_host.h"
#include "platform/host/invoking_user.h"
#include "platform/host/temp_files_host.h"
#include "platform/host/user_paths.h"
#include "settings/config_loader.h"

struct TextFile {
  FILE* stream;      // reading
  std::string path;  // writing: the name given, and the text so far
  std::string text;
};

namespace {

constexpr int kRefusedLinkStatus = 1;

std::map<std::string, std::string> heldFiles;  // written, not yet in place

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a save of path goes: the folder and name that the walk reached.
// Root saves only over the file that this run loaded or last saved there
// (or onto nothing, as before), never through a link that it may not
// follow, and never makes a file through a dangling link.
PathEnd ResolveForSave(const char* path, ResolvedName* file) {
  PathEnd end = ResolveUserPath(path, file);
  bool usable = end == PathEnd::kFile || end == PathEnd::kAbsent;
  if (usable && geteuid() == 0 &&
      !IsFileSeen(path, end == PathEnd::kFile ? &file->info : nullptr)) {
    end = PathEnd::kRefusedLink;
  }
  if (end != PathEnd::kFile && end != PathEnd::kAbsent) {
    ReleaseResolvedName(file);
  }
  return end;
}

// The owner and mode of the file replaced; a new file gets the mode the
// umask gives. Under sudo a new file is the invoking user's only in a
// folder of theirs (a build tree): in a folder of root's it stays root's,
// or a user would choose what root's boot unit writes to the card.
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
  InvokingUser user = FindInvokingUser();
  struct stat folder;
  if (user.underSudo && fstat(directory, &folder) == 0 &&
      folder.st_uid == user.uid && fchown(fd, user.uid, user.gid) != 0) {
    // The file stays root's; it is still written.
  }
  fchmod(fd, 0666 & ~mask);
}

// The text in a temporary file beside base, with the owner and mode, on
// the disk, and under a name for the rename; false when any step fails.
// An unnamed file that cannot be given a name says so in named; written
// tells which file it is.
bool WriteTempFile(int directory, const std::string& base,
                   const std::string& text, bool unnamed, TempFile* temp,
                   bool* named, struct stat* written) {
  *named = true;
  if (!OpenTempFile(directory, base, unnamed, temp)) return false;
  // The owner and mode go on once the text is whole, before the sync, so
  // that they reach the disk with it.
  bool done = WriteFileBytes(temp->fd, text.data(), text.size()) == 0;
  if (done) TakeOwnerAndMode(temp->fd, directory, base);
  done = done && SyncFile(temp->fd) == 0 && fstat(temp->fd, written) == 0;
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
  ResolvedName file;
  PathEnd end = ResolveForSave(target.c_str(), &file);
  if (end != PathEnd::kFile && end != PathEnd::kAbsent) return 1;
  std::string base = file.name;
  int directory = openat(file.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ReleaseResolvedName(&file);
  if (directory < 0) return 1;
  SweepStaleTempFiles(directory, base);
  TempFile temp;
  bool named;
  struct stat written;
  bool done =
      WriteTempFile(directory, base, text, true, &temp, &named, &written);
  if (!done && !named) {
    done = WriteTempFile(directory, base, text, false, &temp, &named, &written);
  }
  done = done &&
         renameat(directory, temp.name.c_str(), directory, base.c_str()) == 0;
  int result = done ? 0 : 1;
  if (!done && !temp.name.empty()) {
    unlinkat(directory, temp.name.c_str(), 0);
  } else if (done) {
    RememberFileSeen(target.c_str(), &written);
    if (SyncFile(directory) != 0 && errno != EINVAL) {
      // The rename may not outlive a power cut. (EINVAL: the file system
      // keeps no directory to sync, and the rename is as safe as it gets.)
      result = kReplacedUnsynced;
    }
  }
  close(directory);
  return result;
}

// system.ini comes from the current folder, which another user may write:
// it counts only when no one but its owner (the user or root) can change
// it, or that user would choose the ports that this run writes.
bool TrustedSystemIni(const struct stat& info) {
  uid_t user = FindInvokingUser().uid;
  return (info.st_uid == 0 || info.st_uid == user) &&
         (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// A settings file that is a link which may not be followed ends the run
// before anything is touched.
[[noreturn]] void StopAtRefusedLink(const char* path, const char* reason) {
  fprintf(stderr, "27brt40t: refused %s: %s\n", path, reason);
  ExitProgram(kRefusedLinkStatus);
}

// A descriptor on the regular file that path names, or -1: no file there,
// or one that is no regular file (a FIFO opens without waiting for a
// writer) or, for system.ini, one that another user could have written.
int OpenForReading(const char* path) {
  bool systemIni = strcmp(path, kSystemIniName) == 0;
  ResolvedName file;
  PathEnd end = ResolveUserPath(path, &file);
  if (end == PathEnd::kRefusedLink && !systemIni) {
    StopAtRefusedLink(path, file.reason);
  }
  if (end == PathEnd::kAbsent || end == PathEnd::kDangling) {
    RememberFileSeen(path, nullptr);
  }
  if (end != PathEnd::kFile) {
    ReleaseResolvedName(&file);
    return -1;
  }
  int fd = openat(file.folder, file.name,
                  O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  ReleaseResolvedName(&file);
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  RememberFileSeen(path, &info);
  if (!S_ISREG(info.st_mode) || (systemIni && !TrustedSystemIni(info))) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

TextFile* OpenTextFile(const char* path, const char* mode) {
  if (mode[0] == 'w') {
    // The file is made at the end, beside it; the directory must take it.
    if (access(DirectoryOf(path).c_str(), W_OK | X_OK) != 0) return nullptr;
    return new TextFile{nullptr, path, std::string()};
  }
  int fd = OpenForReading(path);
  if (fd < 0) return nullptr;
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
// protected file refuses the write that the caller meant to make. The name
// is walked as the save walks it: a file that the save would refuse (a
// link not to follow, a file put in place of the one loaded) counts as
// protected, and nothing is touched.
int IsWriteProtected(const char* path) {
  ResolvedName file;
  PathEnd end = ResolveForSave(path, &file);
  if (end == PathEnd::kAbsent) ReleaseResolvedName(&file);
  if (end == PathEnd::kAbsent || end == PathEnd::kFailed) return 0;
  if (end != PathEnd::kFile) return 1;
  bool writable = (file.info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
                  faccessat(file.folder, file.name, W_OK, 0) == 0;
  ReleaseResolvedName(&file);
  return writable ? 0 : 1;
}
