// Text files on Linux. A text file is binary on disk: line feeds are widened
// to CR LF on writing and a CR LF read back as a line feed here, so one
// file serves both targets. A lone CR stays in the line, as DOS's text
// mode keeps it.
//
// Only regular files are read: a FIFO, a device or a directory under the
// name reads as no file, and is never opened (user_files.h), so nothing
// waits for a writer and no device acts on an open.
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
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/clib.h"
#include "driver/exit_status.h"
#include "platform/host/files/file_identity.h"
#include "platform/host/files/file_writes.h"
#include "platform/host/files/growing_text.h"
#include "platform/host/files/temp_files.h"
#include "platform/host/privilege/invoking_user.h"
#include "platform/host/privilege/shared_settings.h"
#include "platform/host/privilege/user_files.h"
#include "platform/host/privilege/user_paths.h"
#include "platform/host/process/clib_hooks.h"
#include "platform/host/process/host_lines.h"
#include "settings/config_loader.h"

// A file written and closed is held, under the name given, until it is
// put in place or removed.
struct TextFile {
  int fd;      // reading, else -1
  char* path;  // writing: the name given, and the text so far
  GrowingText text;
  TextFile* nextHeld;
  // Reading: what the last read brought and what of it is still to give.
  size_t readAt;
  size_t readEnd;
  char readBuffer[4096];
};

namespace {

constexpr mode_t kNewSettingsFileMode = 0644;
// In the folder that root shares with the port group, the group's members
// save over each other's files: a new one is theirs to write too.
constexpr mode_t kNewSharedSettingsFileMode = 0664;

TextFile* heldFiles = nullptr;  // written, not yet in place

// The link to the held file of that name, or to the end of the list.
TextFile** FindHeld(const char* path) {
  TextFile** link = &heldFiles;
  while (*link != nullptr && strcmp((*link)->path, path) != 0) {
    link = &(*link)->nextHeld;
  }
  return link;
}

void FreeTextFile(TextFile* file) {
  free(file->path);
  FreeText(&file->text);
  free(file);
}

// Takes the held file at link out of the list and frees it.
void DropHeld(TextFile** link) {
  TextFile* held = *link;
  *link = held->nextHeld;
  FreeTextFile(held);
}

// The folder of path into folder; false when it cannot hold it, a name
// too long for the system to reach.
bool DirectoryOf(const char* path, char* folder, size_t capacity) {
  const char* slash = strrchr(path, '/');
  if (slash == nullptr) return snprintf(folder, capacity, ".") > 0;
  size_t length = slash == path ? 1 : static_cast<size_t>(slash - path);
  if (length >= capacity) return false;
  memcpy(folder, path, length);
  folder[length] = '\0';
  return true;
}

TextFile* NewTextFile(int fd, const char* path) {
  TextFile* file = static_cast<TextFile*>(malloc(sizeof(TextFile)));
  if (file == nullptr) return nullptr;
  file->fd = fd;
  file->path = nullptr;
  file->text = GrowingText();
  file->nextHeld = nullptr;
  file->readAt = 0;
  file->readEnd = 0;
  if (path != nullptr && (file->path = strdup(path)) == nullptr) {
    free(file);
    return nullptr;
  }
  return file;
}

// Where a save of path goes: the folder and name that the walk reached,
// with refusal 0; else the reason why no save goes there (IsWriteProtected's
// numbers), and the name is released. A save replaces only a regular file:
// a device, a FIFO, a socket or a folder under the name stays as it is.
// Root saves only over the file that this run loaded or last saved there
// (or onto nothing, as before), never through a link that it may not
// follow, and never makes a file through a dangling link.
PathEnd ResolveForSave(const char* path, ResolvedName* file, int* refusal) {
  PathEnd end = ResolveUserPath(path, file);
  bool usable = end == PathEnd::kFile || end == PathEnd::kAbsent;
  *refusal = usable ? 0 : kWriteProtected;
  if (end == PathEnd::kFile && !S_ISREG(file->info.st_mode)) {
    *refusal = kNotRegularFile;
  } else if (usable && geteuid() == 0 &&
             !IsFileSeen(path, end == PathEnd::kFile ? &file->info : nullptr)) {
    *refusal = kChangedSinceRead;
  }
  if (*refusal != 0) ReleaseResolvedName(file);
  return end;
}

// The owner and mode of the file replaced, as the walk found it (not looked
// up by its name again, where something else may stand by now), without
// the set-user-ID, set-group-ID and sticky bits and without others' right
// to write; a new file (old null) is 0644 whatever the umask. Under sudo a
// new file is the invoking user's only in a folder of theirs (a build
// tree): in a folder of root's it stays root's, or a user would choose what
// root's boot unit writes to the card. In the port group's folder a new
// file is the group's to write as well. A mode that does not take fails
// the save: the file would stay 0600, and shut out whoever the old mode
// let read it.
bool TakeOwnerAndMode(int fd, int directory, const struct stat* old) {
  if (old != nullptr) {
    if (fchown(fd, old->st_uid, old->st_gid) != 0 &&
        fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0) {
      // Only root may give a file away: it stays the writer's, and its
      // group the folder's or the writer's.
    }
    return ChangeFileMode(fd, old->st_mode & 0775) == 0;
  }
  InvokingUser user = FindInvokingUser();
  struct stat folder;
  bool looked = fstat(directory, &folder) == 0;
  if (user.underSudo && looked && folder.st_uid == user.uid &&
      fchown(fd, user.uid, user.gid) != 0) {
    // The file stays root's; it is still written.
  }
  return ChangeFileMode(fd, looked && IsPortGroupFolder(folder)
                                ? kNewSharedSettingsFileMode
                                : kNewSettingsFileMode) == 0;
}

// The text in a temporary file beside base, with the owner and mode, on
// the disk, and under a name for the rename; false when any step fails.
// An unnamed file that cannot be given a name says so in named; written
// tells which file it is.
bool WriteTempFile(int directory, const char* base, const struct stat* old,
                   const GrowingText& text, bool unnamed, TempFile* temp,
                   bool* named, struct stat* written) {
  *named = true;
  if (!OpenTempFile(directory, base, unnamed, temp)) return false;
  // The owner and mode go on once the text is whole, before the sync, so
  // that they reach the disk with it.
  bool done = WriteFileBytes(temp->fd, TextOf(text), text.length) == 0 &&
              TakeOwnerAndMode(temp->fd, directory, old);
  done = done && SyncFile(temp->fd) == 0 && fstat(temp->fd, written) == 0;
  if (done && !NameTempFile(directory, base, temp)) *named = done = false;
  done = close(temp->fd) == 0 && done;
  if (!done && temp->name[0] != '\0') unlinkat(directory, temp->name, 0);
  return done;
}

// The text in a temporary file beside base, renamed over base; true when
// it is in place, and written tells which file it is. No name of the
// temporary file is left: a signal that would end the run waits for the
// rename, or for the name's removal.
bool WriteAndRename(int directory, const char* base, const struct stat* old,
                    const GrowingText& text, struct stat* written) {
  sigset_t found;
  HoldEndingSignals(&found);
  TempFile temp;
  bool named;
  bool done =
      WriteTempFile(directory, base, old, text, true, &temp, &named, written);
  if (!done && !named) {
    done = WriteTempFile(directory, base, old, text, false, &temp, &named,
                         written);
  }
  done = done && renameat(directory, temp.name, directory, base) == 0;
  if (!done && temp.name[0] != '\0') unlinkat(directory, temp.name, 0);
  ReleaseEndingSignals(&found, !done);
  return done;
}

// Writes text in a temporary file beside target and renames it over the
// target, each step checked, so that the target is at every moment the old
// file or the new one, whole, and the new one survives a power cut. Gives
// kReplacedUnsynced when only the folder's record of the rename may be lost.
int PutInPlace(const char* target, const GrowingText& text) {
  ResolvedName file;
  int refusal;
  PathEnd end = ResolveForSave(target, &file, &refusal);
  if (refusal != 0) return 1;
  char base[sizeof file.name];
  memcpy(base, file.name, sizeof base);
  struct stat oldFile = file.info;
  const struct stat* old = end == PathEnd::kFile ? &oldFile : nullptr;
  int directory = openat(file.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ReleaseResolvedName(&file);
  if (directory < 0) return 1;
  SweepStaleTempFiles(directory, base);
  struct stat written;
  bool done = WriteAndRename(directory, base, old, text, &written);
  int result = done ? 0 : 1;
  if (done) {
    RememberFileSeen(target, &written);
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

// A settings file that root may not read (behind a link not to follow, a
// second name of another's file, under sudo a file not the user's) ends the
// run before anything is touched.
[[noreturn]] void StopAtRefusedLink(const char* path, const char* reason) {
  PrintHostLine("refused %s: %s", path, reason);
  ExitProgram(kRefusedLinkStatus);
}

// A descriptor on the regular file that path names, or -1: no file there,
// or one that is no regular file (a FIFO or a device is never opened) or,
// for system.ini, one that another user could have written. A settings
// file that root may not read ends the run before anything is touched.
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
  struct stat info;
  char reason[kPathReasonCapacity];
  int fd =
      OpenCheckedFile(file, O_RDONLY | O_NONBLOCK | O_NOCTTY,
                      SettingsFileRules(path), &info, reason, sizeof reason);
  if (fd >= 0 && !systemIni) NoteSettingsFileRead(path, info, file.folder);
  ReleaseResolvedName(&file);
  if (info.st_mode != 0) RememberFileSeen(path, &info);
  // A regular file that root may not read is refused; anything else under
  // the name reads as no file.
  if (fd == kFileRefused && S_ISREG(info.st_mode) && !systemIni) {
    StopAtRefusedLink(path, reason);
  }
  if (fd >= 0 && systemIni && !TrustedSystemIni(info)) {
    close(fd);
    return -1;
  }
  return fd >= 0 ? fd : -1;
}

}  // namespace

TextFile* OpenTextFile(const char* path, const char* mode) {
  if (mode[0] == 'w') {
    // The file is made at the end, beside it; the directory must take it.
    char folder[PATH_MAX];
    if (!DirectoryOf(path, folder, sizeof folder) ||
        access(folder, W_OK | X_OK) != 0) {
      return nullptr;
    }
    return NewTextFile(-1, path);
  }
  int fd = OpenForReading(path);
  if (fd < 0) return nullptr;
  TextFile* file = NewTextFile(fd, nullptr);
  if (file == nullptr) close(fd);
  return file;
}

// True while the file has a byte to give, read when none is left; a read
// that fails ends the file as its end does.
bool FillReadBuffer(TextFile* file) {
  if (file->readAt < file->readEnd) return true;
  ssize_t got;
  do {
    got = read(file->fd, file->readBuffer, sizeof file->readBuffer);
  } while (got < 0 && errno == EINTR);
  file->readAt = 0;
  file->readEnd = got > 0 ? static_cast<size_t>(got) : 0;
  return got > 0;
}

// The line is copied a run at a time, up to its CR or LF.
int ReadTextLine(TextFile* file, char* buffer, int capacity) {
  size_t length = 0;
  const size_t most = capacity > 0 ? static_cast<size_t>(capacity) - 1 : 0;
  while (length < most && FillReadBuffer(file)) {
    const char* from = file->readBuffer + file->readAt;
    size_t count = file->readEnd - file->readAt;
    if (count > most - length) count = most - length;
    const void* lf = memchr(from, '\n', count);
    size_t run = lf != nullptr ? static_cast<const char*>(lf) - from : count;
    const void* cr = memchr(from, '\r', run);
    if (cr != nullptr) run = static_cast<const char*>(cr) - from;
    memcpy(buffer + length, from, run);
    length += run;
    file->readAt += run;
    if (run == count) continue;
    char c = from[run];
    ++file->readAt;
    if (c == '\r' && FillReadBuffer(file) &&
        file->readBuffer[file->readAt] == '\n') {
      ++file->readAt;
      c = '\n';
    }
    buffer[length++] = c;
    if (c == '\n') break;
  }
  if (capacity > 0) buffer[length] = '\0';
  return length > 0 ? 1 : 0;
}

// A text that memory cannot hold fails the write, and so the save.
int WriteTextString(TextFile* file, const char* text) {
  for (const char* line = text; *line != '\0';) {
    size_t length = strcspn(line, "\n");
    bool ended = line[length] == '\n';
    if (!AppendBytes(&file->text, line, length) ||
        (ended && !AppendBytes(&file->text, "\r\n", 2))) {
      return 1;
    }
    line += length + (ended ? 1 : 0);
  }
  return 0;
}

// A file closed after writing is held in place of any held before under
// its name.
int CloseTextFile(TextFile* file) {
  if (file->fd >= 0) {
    int result = close(file->fd) == 0 ? 0 : 1;
    FreeTextFile(file);
    return result;
  }
  TextFile** same = FindHeld(file->path);
  if (*same != nullptr) DropHeld(same);
  file->nextHeld = heldFiles;
  heldFiles = file;
  return 0;
}

int RemoveFile(const char* path) {
  TextFile** held = FindHeld(path);
  if (*held == nullptr) return remove(path) == 0 ? 0 : 1;
  DropHeld(held);
  return 0;
}

int ReplaceFile(const char* from, const char* to) {
  TextFile** held = FindHeld(from);
  if (*held == nullptr) return rename(from, to) == 0 ? 0 : 1;
  // A file that could not be put in place stays held for RemoveFile.
  int placed = PutInPlace(to, (*held)->text);
  if (placed == 1) return 1;
  DropHeld(held);
  return placed;
}

// The file's own mode decides, not the caller's rights: root may write any
// file, but a file without write bits counts as read-only, as on DOS. A
// protected file refuses the write that the caller meant to make. The name
// is walked as the save walks it: a file that the save would refuse (a
// link not to follow, no regular file, a file put in place of the one
// loaded) refuses it here, with its reason, and nothing is touched.
int IsWriteProtected(const char* path) {
  ResolvedName file;
  int refusal;
  PathEnd end = ResolveForSave(path, &file, &refusal);
  if (refusal != 0) return end == PathEnd::kFailed ? 0 : refusal;
  if (end == PathEnd::kAbsent) {
    ReleaseResolvedName(&file);
    return 0;
  }
  bool writable = (file.info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
                  faccessat(file.folder, file.name, W_OK, 0) == 0;
  ReleaseResolvedName(&file);
  return writable ? 0 : kWriteProtected;
}
