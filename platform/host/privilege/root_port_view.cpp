// The view is written under a name of its own and renamed into place, so a
// reader finds the old file or the new one, whole; its last line makes a
// cut or a stale file plain. The folder and the file are looked at before
// they are used, as every privileged open here is (user_files.h).
#include "platform/host/privilege/root_port_view.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "build_config.h"
#include "platform/host/privilege/kernel_owners.h"
#include "platform/host/privilege/user_files.h"

namespace {

// Saving writes this text and checking compares against it, so a change here makes every view
// already saved fail as not whole until root saves again.
constexpr char kLastLineStart[] =
    "27brt40t: root's view of /proc/ioports for boot ";
constexpr size_t kBootIdCapacity = 64;
constexpr mode_t kFolderMode = 0755;
constexpr mode_t kViewMode = 0644;

// The whole of fd into text; -1 when it does not fit (or cannot be read).
ssize_t ReadAll(int fd, char* text, size_t capacity) {
  // Reads until end of file, since /proc may hand out its text in pieces. One byte stays free for
  // the terminator, and a buffer filled to capacity - 1 counts as too small: with 64 bytes, at
  // most 62 are accepted.
  size_t used = 0;
  for (;;) {
    ssize_t got = read(fd, text + used, capacity - 1 - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    used += static_cast<size_t>(got);
    if (used == capacity - 1) return -1;
  }
  text[used] = '\0';
  return static_cast<ssize_t>(used);
}

// The text of a small file of the kernel's; false when it cannot be read.
bool ReadKernelText(const char* path, char* text, size_t capacity) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t length = ReadAll(fd, text, capacity);
  close(fd);
  return length >= 0;
}

// The newline is cut off so that the id can stand inside the view's last line and later be
// compared with strcmp. An empty id counts as unreadable.
bool ReadBootId(const char* path, char* id) {
  if (!ReadKernelText(path, id, kBootIdCapacity)) return false;
  id[strcspn(id, "\n")] = '\0';
  return id[0] != '\0';
}

// The folder of root's that no one else may write, as an O_PATH
// descriptor; made first where mayMake and it is missing. -1 with the
// reason otherwise.
int OpenRootsFolder(const char* path, bool mayMake, char* reason,
                    size_t capacity) {
  // O_PATH with O_NOFOLLOW takes hold of a link itself instead of its target, so the type check
  // below can name it. The descriptor still serves as the base for the openat, renameat and
  // unlinkat calls.
  constexpr int kLook = O_PATH | O_NOFOLLOW | O_CLOEXEC;
  int folder = open(path, kLook);
  // EEXIST means that someone made the folder since the first open; it still has to pass the
  // checks below. The chmod undoes the umask: under 077, mkdir alone would leave 0700 and shut
  // other users' runs out.
  if (folder < 0 && errno == ENOENT && mayMake &&
      (mkdir(path, kFolderMode) == 0 || errno == EEXIST) &&
      chmod(path, kFolderMode) == 0) {
    folder = open(path, kLook);
  }
  struct stat info;
  if (folder < 0 || fstat(folder, &info) != 0) {
    snprintf(reason, capacity, "%s",
             errno == ENOENT ? "it is missing" : strerror(errno));
    if (folder >= 0) close(folder);
    return -1;
  }
  if (!S_ISDIR(info.st_mode)) {
    snprintf(reason, capacity, "its folder is %s",
             S_ISLNK(info.st_mode) ? "a link" : "no folder");
  } else if (info.st_uid != 0 || (info.st_mode & (S_IWGRP | S_IWOTH))) {
    snprintf(reason, capacity,
             "its folder is user %u's, or others may write it",
             static_cast<unsigned>(info.st_uid));
  } else {
    return folder;
  }
  close(folder);
  return -1;
}

// The view whole: /proc/ioports, then the line that names the boot.
bool WriteView(int fd, const char* ioports, const char* bootId) {
  // The sizeof already counts a terminator, so the extra bytes leave room for the newline.
  char last[sizeof kLastLineStart + kBootIdCapacity + 2];
  snprintf(last, sizeof last, "%s%s\n", kLastLineStart, bootId);
  size_t length = strlen(ioports);
  // Text without a final newline gets one, so that the boot line starts a line of its own; empty
  // text needs none.
  bool ended = length == 0 || ioports[length - 1] == '\n';
  // A short write counts as a failure, so a cut view is never renamed into place.
  return write(fd, ioports, length) == static_cast<ssize_t>(length) &&
         (ended || write(fd, "\n", 1) == 1) &&
         write(fd, last, strlen(last)) == static_cast<ssize_t>(strlen(last));
}

bool Fail(char* error, size_t capacity, const char* what, const char* why) {
  snprintf(error, capacity,
           "cannot save root's view of the kernel's ports: %s%s", what, why);
  return false;
}

}  // namespace

RootViewPlace MachinesRootViewPlace() {
  return {kRunFolder, "/proc/ioports", "/proc/sys/kernel/random/boot_id"};
}

// Works in place: "A\n<start>ID\n" first loses its final newline, then the boot line is found
// after the last newline left, and cutting there leaves "A\n". With no earlier newline the boot
// line is the whole text and the result is empty. After a false return the text may already be
// altered.
bool CheckRootPortView(char* text, const char* bootId, char* reason,
                       size_t capacity) {
  size_t length = strlen(text);
  if (length == 0 || text[length - 1] != '\n') {
    snprintf(reason, capacity, "it is not whole");
    return false;
  }
  text[length - 1] = '\0';
  char* last = strrchr(text, '\n');
  last = last != nullptr ? last + 1 : text;
  size_t start = sizeof kLastLineStart - 1;
  if (strncmp(last, kLastLineStart, start) != 0) {
    snprintf(reason, capacity, "it is not whole");
    return false;
  }
  if (strcmp(last + start, bootId) != 0) {
    snprintf(reason, capacity, "it was made in another boot");
    return false;
  }
  *last = '\0';
  return true;
}

bool SaveRootPortView(const RootViewPlace& place, char* error,
                      size_t capacity) {
  // One static buffer serves every call, so two saves must not overlap within a process.
  static char ioports[kRootViewCapacity];
  char bootId[kBootIdCapacity];
  KernelOwner owner;
  int entries = 0;
  if (!ReadKernelText(place.ioports, ioports, sizeof ioports) ||
      !ReadBootId(place.bootId, bootId)) {
    return Fail(error, capacity, "cannot read ", place.ioports);
  }
  // Only the kind of view matters here, not the owner found: a listing without addresses must not
  // replace a good view.
  if (FindIoportsOwner(ioports, {0, 0xFFFF}, &owner, &entries) !=
      IoportsView::kAddresses) {
    return Fail(error, capacity, place.ioports,
                " shows no addresses to this run (it needs CAP_SYS_ADMIN)");
  }
  char reason[256];
  int folder = OpenRootsFolder(place.folder, true, reason, sizeof reason);
  if (folder < 0) return Fail(error, capacity, place.folder, reason);
  char temporary[64];
  snprintf(temporary, sizeof temporary, ".%s.%ld", kRootViewName,
           static_cast<long>(getpid()));
  // A leftover from an earlier process with the same pid would make the O_EXCL open fail.
  unlinkat(folder, temporary, 0);
  int fd =
      openat(folder, temporary,
             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kViewMode);
  // The fchmod restores the read bits that a umask may have taken, without which runs of other
  // users could not open the view.
  bool done =
      fd >= 0 && fchmod(fd, kViewMode) == 0 && WriteView(fd, ioports, bootId);
  // The close comes first so that it happens even after a failed write, and so that an error it
  // reports still prevents the rename; the old view then stays.
  done = fd >= 0 && close(fd) == 0 && done &&
         renameat(folder, temporary, folder, kRootViewName) == 0;
  // Kept now, because the unlinkat and close below may change errno.
  int failure = errno;
  if (!done) unlinkat(folder, temporary, 0);
  close(folder);
  return done || Fail(error, capacity, "", strerror(failure));
}

bool ReadRootPortView(const RootViewPlace& place, char* text, char* reason,
                      size_t capacity) {
  char bootId[kBootIdCapacity];
  if (!ReadBootId(place.bootId, bootId)) {
    snprintf(reason, capacity, "%s cannot be read", place.bootId);
    return false;
  }
  ResolvedName file;
  // A reader never makes the folder, yet holds it to the same owner and mode checks as the writer
  // does.
  file.folder = OpenRootsFolder(place.folder, false, reason, capacity);
  if (file.folder < 0) return false;
  snprintf(file.name, sizeof file.name, "%s", kRootViewName);
  struct stat info;
  char why[kPathReasonCapacity];
  int fd = OpenCheckedFile(file, O_RDONLY | O_NONBLOCK | O_NOCTTY,
                           kRootsOwnFile, &info, why, sizeof why);
  ReleaseResolvedName(&file);
  if (fd < 0) {
    // The open zeroes info when nothing stood under the name, so a mode of 0 means missing;
    // otherwise why holds the rule broken or the error.
    snprintf(reason, capacity, "%s", info.st_mode == 0 ? "it is missing" : why);
    return false;
  }
  bool read = ReadAll(fd, text, kRootViewCapacity) >= 0;
  close(fd);
  if (!read) {
    snprintf(reason, capacity, "it is longer than this program reads");
    return false;
  }
  return CheckRootPortView(text, bootId, reason, capacity);
}

bool HoldsPortRight() {
  __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
  // Version 3 of the call fills two 32-bit halves, so the array must have both; CAP_TO_INDEX picks
  // the half and CAP_TO_MASK the bit in it. The effective set is tested, so a right that is merely
  // permitted does not count.
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (syscall(SYS_capget, &header, data) != 0) return true;  // assume so
  return (data[CAP_TO_INDEX(CAP_SYS_RAWIO)].effective &
          CAP_TO_MASK(CAP_SYS_RAWIO)) != 0;
}
