#include "platform/host/privilege/user_paths.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "platform/host/privilege/invoking_user.h"

namespace {

constexpr int kMaxLinkHops = 40;  // the kernel's own bound
constexpr uid_t kAnyOwner = static_cast<uid_t>(-1);
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// One part of the path, taken off the walk. A link's last part carries
// the owner that the link stands for: what it names must be that user's.
struct Step {
  char name[NAME_MAX + 1];
  uid_t owner;
};

// The parts still to walk, a stack in one buffer: each part's name and its
// end, then its length and whether it carries an owner, the next part on
// top; the owners that links' last parts carry stand on a stack of their
// own, one per link at most. No heap: a walk is one at a time. A part
// costs its name and three bytes, so any name that the kernel takes fits
// twice over with room for its links' texts; a walk that would pass that
// fails as a name too long, as the kernel's own walk does at its bounds.
constexpr size_t kPendingCapacity = 8 * PATH_MAX;
char pendingParts[kPendingCapacity];
constexpr size_t kPartTrailer = 2;  // the length, then the owner's flag

struct Walk {
  bool strict;  // root: the link rules apply
  uid_t follower;
  size_t pendingUsed = 0;  // bytes of pendingParts
  size_t stepCount = 0;
  uid_t owners[kMaxLinkHops + 1];  // of the parts flagged, the last on top
  size_t ownerCount = 0;
  int folder = -1;
  struct stat folderInfo = {};  // the status of folder as it was entered
  bool folderKnown = false;
  int hops = 0;
  bool lastWasLink = false;  // the final name came from a link's text
};

bool PushStep(Walk* walk, const char* name, size_t length, uid_t owner) {
  bool owned = owner != kAnyOwner;
  size_t need = length + 1 + kPartTrailer;
  if (length > NAME_MAX || walk->pendingUsed + need > kPendingCapacity ||
      (owned && walk->ownerCount == kMaxLinkHops + 1)) {
    errno = ENAMETOOLONG;
    return false;
  }
  char* at = pendingParts + walk->pendingUsed;
  memcpy(at, name, length);
  at[length] = '\0';
  at[length + 1] = static_cast<char>(static_cast<unsigned char>(length));
  at[length + 2] = owned ? 1 : 0;
  if (owned) walk->owners[walk->ownerCount++] = owner;
  walk->pendingUsed += need;
  ++walk->stepCount;
  return true;
}

// The parts of text, the last first, so that the first comes off the top.
// Only the last part carries owner. False, with errno, when they do not fit.
bool PushParts(Walk* walk, const char* text, uid_t owner) {
  uid_t partOwner = owner;
  for (size_t end = strlen(text); end > 0;) {
    size_t start = end;
    while (start > 0 && text[start - 1] != '/') --start;
    size_t length = end - start;
    bool dot = length == 1 && text[start] == '.';
    if (length > 0 && !dot) {
      if (!PushStep(walk, text + start, length, partOwner)) return false;
      partOwner = kAnyOwner;
    }
    end = start > 0 ? start - 1 : 0;
  }
  return true;
}

// The next part, taken off the walk.
void PopStep(Walk* walk, Step* step) {
  const char* trailer = pendingParts + walk->pendingUsed - kPartTrailer;
  size_t length = static_cast<unsigned char>(trailer[0]);
  bool owned = trailer[1] != 0;
  walk->pendingUsed -= kPartTrailer + length + 1;
  memcpy(step->name, pendingParts + walk->pendingUsed, length + 1);
  step->owner = owned ? walk->owners[--walk->ownerCount] : kAnyOwner;
  --walk->stepCount;
}

void ReleaseSteps(Walk* walk) {
  walk->pendingUsed = 0;
  walk->stepCount = 0;
  walk->ownerCount = 0;
}

void MoveTo(Walk* walk, int folder) {
  if (walk->folder >= 0) close(walk->folder);
  walk->folder = folder;
  walk->folderKnown = false;
}

void MoveInto(Walk* walk, int folder, const struct stat& info) {
  MoveTo(walk, folder);
  walk->folderInfo = info;
  walk->folderKnown = true;
}

// Ends the walk with end.
bool End(PathEnd* result, PathEnd end) {
  *result = end;
  return false;
}

bool Fail(ResolvedName* out, PathEnd* result, int error) {
  out->error = error;
  return End(result, PathEnd::kFailed);
}

struct stat FolderInfo(int folder) {
  struct stat info = {};
  if (fstat(folder, &info) != 0) info.st_uid = kAnyOwner;
  return info;
}

// The kernel's rule for links: one in a sticky folder that everyone may
// write (/tmp) is followed only when it is the follower's own or the
// folder owner's. The same holds in another's folder that a group may
// write (the one that root shares with the port group), where one member
// could lay a link for another. Root holds every link to that, wherever it
// lies.
bool LinkMayBeFollowed(const Walk& walk, uid_t link,
                       const struct stat& folder) {
  bool shared = ((folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH)) ||
                (folder.st_uid != walk.follower &&
                 (folder.st_mode & (S_IWGRP | S_IWOTH)));
  if (!walk.strict && !shared) return true;
  return link == walk.follower || link == folder.st_uid;
}

// Takes the link at step: checks it, and puts its text in its place.
bool FollowLink(Walk* walk, const Step& step, const struct stat& link,
                bool last, ResolvedName* out, PathEnd* result) {
  if (++walk->hops > kMaxLinkHops) return Fail(out, result, ELOOP);
  struct stat folder = FolderInfo(walk->folder);
  if (!LinkMayBeFollowed(*walk, link.st_uid, folder)) {
    snprintf(out->reason, sizeof(out->reason),
             "the link %s belongs to user %u, neither %s nor the folder's "
             "owner (user %u)",
             step.name, static_cast<unsigned>(link.st_uid),
             walk->strict ? "root" : "you",
             static_cast<unsigned>(folder.st_uid));
    return End(result, PathEnd::kRefusedLink);
  }
  char text[PATH_MAX];
  ssize_t length = readlinkat(walk->folder, step.name, text, sizeof(text) - 1);
  if (length <= 0) return Fail(out, result, length == 0 ? ENOENT : errno);
  text[length] = '\0';
  uid_t owner = step.owner;
  if (walk->strict && owner == kAnyOwner && link.st_uid != walk->follower) {
    owner = link.st_uid;
  }
  if (text[0] == '/') MoveTo(walk, open("/", kFolderFlags));
  if (walk->folder < 0) return Fail(out, result, errno);
  walk->lastWasLink = last;
  size_t before = walk->stepCount;
  if (!PushParts(walk, text, owner)) return Fail(out, result, errno);
  // A link to "/" alone names the folder that it moved to.
  uid_t reached = FolderInfo(walk->folder).st_uid;
  if (walk->stepCount == before && owner != kAnyOwner && reached != owner) {
    snprintf(out->reason, sizeof(out->reason),
             "the link %s of user %u leads to a folder of user %u", step.name,
             static_cast<unsigned>(owner), static_cast<unsigned>(reached));
    return End(result, PathEnd::kRefusedLink);
  }
  return true;
}

// The end of the walk where nothing stands under the last name.
bool EndAbsent(const Walk& walk, const Step& step, ResolvedName* out,
               PathEnd* result) {
  snprintf(out->name, sizeof(out->name), "%s", step.name);
  if (!walk.lastWasLink || !walk.strict) return End(result, PathEnd::kAbsent);
  snprintf(out->reason, sizeof(out->reason),
           "it is a link to %s, which does not exist", step.name);
  return End(result, PathEnd::kDangling);
}

// What stands under the part, not followed: a part that the walk goes
// into is opened (O_PATH acts on no file) and looked at by its
// descriptor, one lookup of the name and the status of the very object
// opened; the last part is only looked at. *opened is the part's
// descriptor, or -1.
bool LookAtPart(const Walk& walk, const Step& step, bool intoFolder,
                struct stat* info, int* opened) {
  *opened = -1;
  if (!intoFolder) {
    return fstatat(walk.folder, step.name, info, AT_SYMLINK_NOFOLLOW) == 0;
  }
  int part = openat(walk.folder, step.name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (part < 0) return false;
  if (fstat(part, info) != 0) {
    int error = errno;
    close(part);
    errno = error;
    return false;
  }
  *opened = part;
  return true;
}

// The part step: into the next folder, through a link, or to the end.
// False once the walk has ended, with *result set.
bool WalkStep(Walk* walk, const Step& step, ResolvedName* out,
              PathEnd* result) {
  bool last = walk->stepCount == 0;
  bool intoFolder = !last || strcmp(step.name, "..") == 0;
  struct stat info;
  int next;
  if (!LookAtPart(*walk, step, intoFolder, &info, &next)) {
    if (errno == ENOENT && last) return EndAbsent(*walk, step, out, result);
    return Fail(out, result, errno);
  }
  // Only a folder is gone into; a link is followed by its name.
  if (next >= 0 && !S_ISDIR(info.st_mode)) {
    close(next);
    next = -1;
  }
  if (S_ISLNK(info.st_mode)) {
    return FollowLink(walk, step, info, last, out, result);
  }
  // What a link of another user names must be that user's own.
  if (step.owner != kAnyOwner && info.st_uid != step.owner) {
    snprintf(out->reason, sizeof(out->reason),
             "a link of user %u leads to %s, which is user %u's",
             static_cast<unsigned>(step.owner), step.name,
             static_cast<unsigned>(info.st_uid));
    if (next >= 0) close(next);
    return End(result, PathEnd::kRefusedLink);
  }
  if (!intoFolder) {
    snprintf(out->name, sizeof(out->name), "%s", step.name);
    out->info = info;
    out->looked = true;
    return End(result, PathEnd::kFile);
  }
  if (next < 0) return Fail(out, result, ENOTDIR);
  MoveInto(walk, next, info);
  return true;
}

bool TakeStep(Walk* walk, ResolvedName* out, PathEnd* result) {
  Step step;
  PopStep(walk, &step);
  return WalkStep(walk, step, out, result);
}

}  // namespace

PathEnd ResolveUserPath(const char* path, ResolvedName* out) {
  *out = ResolvedName();
  PathEnd result = PathEnd::kFailed;
  Walk walk;
  walk.follower = geteuid();
  walk.strict = walk.follower == 0;
  out->opener = walk.follower;
  if (strlen(path) >= PATH_MAX) {
    Fail(out, &result, ENAMETOOLONG);
    return result;
  }
  walk.folder = open(path[0] == '/' ? "/" : ".", kFolderFlags);
  if (walk.folder < 0) {
    Fail(out, &result, errno);
    return result;
  }
  bool going = PushParts(&walk, path, kAnyOwner) || Fail(out, &result, errno);
  while (going && walk.stepCount > 0) going = TakeStep(&walk, out, &result);
  ReleaseSteps(&walk);
  // A name that ends in a folder ("/", "..") is no file to use.
  if (going) Fail(out, &result, EISDIR);
  if (result == PathEnd::kFile || result == PathEnd::kAbsent) {
    out->folder = walk.folder;
    out->folderInfo = walk.folderInfo;
    out->folderKnown = walk.folderKnown;
  } else {
    MoveTo(&walk, -1);
  }
  return result;
}

void ReleaseResolvedName(ResolvedName* resolved) {
  if (resolved->folder >= 0) close(resolved->folder);
  resolved->folder = -1;
}

bool IsInvokingUsersName(const char* path, char* reason, size_t capacity) {
  InvokingUser user = FindInvokingUser();
  if (!user.underSudo) return true;
  ResolvedName file;
  PathEnd end = ResolveUserPath(path, &file);
  bool yours = true;
  if (end == PathEnd::kFile && file.info.st_uid != user.uid) {
    snprintf(reason, capacity,
             "under sudo only a file of yours is used, and "
             "this one is user %u's",
             static_cast<unsigned>(file.info.st_uid));
    yours = false;
  } else if (end == PathEnd::kAbsent && !MayMakeForInvokingUser(file.folder)) {
    snprintf(reason, capacity,
             "under sudo a new file goes only in a folder of yours");
    yours = false;
  }
  ReleaseResolvedName(&file);
  return yours;
}
