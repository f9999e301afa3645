// The card's lock on Linux: an flock on the simulated card's own state
// file, or on one lock file for the machine's ports, so that two runs never
// reach the card at the same time.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/clib.h"
#include "driver/exit_status.h"
#include "hw/card_lock.h"
#include "platform/host/ports_host.h"
#include "platform/host/privilege/io_lock_file.h"
#include "platform/host/privilege/user_files.h"
#include "platform/host/process/host_lines.h"
#include "platform/host/process/host_stop.h"
#include "platform/host/script/read_only_lock.h"
#include "sim/card_state_file.h"

namespace {

constexpr int kLockWaitMs = 5000;
constexpr int kLockRetryMs = 5;
constexpr int kSimulatedLockFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY;

int lockFd = -1;
int lockDepth = 0;
char lockFileName[PATH_MAX];
// The lock's file by name: the simulated card's own name, as the card's
// layer keeps it, or the name made in lockFileName.
const char* lockPath = lockFileName;

// The io back end's lock: one per machine, in the folder of root's.
void NameIoLock() {
  lockPath = lockFileName;
  snprintf(lockFileName, sizeof(lockFileName), "%s/%s",
           BuildsIoLockPlace().folder, kIoLockName);
}

// A run as root makes the real ports' lock where it is missing; the others
// are told how root makes it.
int OpenIoLock(char* message, size_t capacity) {
  NameIoLock();
  return OpenIoLockFile(BuildsIoLockPlace(), geteuid() == 0, message, capacity);
}

// The machine's lock file, or the end of the run with its reason. Apart
// from OpenLockFile, so that its message's frame stands only here.
[[gnu::noinline]] int OpenIoLockOrStop() {
  char message[PATH_MAX * 4 + 256];
  int fd = OpenIoLock(message, sizeof(message));
  if (fd < 0) StopHost(kCardBusyStatus, "%s", message);
  return fd;
}

// The file that stands for the card: the simulated card's own state file,
// else the machine's lock file. Each is opened only once it is known to be
// a regular file that the rules allow.
int OpenLockFile() {
  if (ChosenPortBackEnd() == PortBackEnd::kSimulatedCard) {
    // The file that the card was mapped from, opened by the same rules:
    // not looked for a second time.
    lockPath = SimulatedCardPath();
    int fd = fcntl(SimulatedCardDescriptor(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
      StopHost(kCardBusyStatus, "cannot open the lock file %s: %s", lockPath,
               strerror(errno));
    }
    return fd;
  }
  return OpenIoLockOrStop();
}

// The machine's lock file as it stands. Apart from OpenStandingLockFile,
// so that its message's frame stands only here.
[[gnu::noinline]] int OpenStandingIoLock() {
  char message[PATH_MAX * 4 + 256];
  NameIoLock();
  return OpenIoLockFile(BuildsIoLockPlace(), false, message, sizeof(message));
}

// The lock's file as it stands, never made: -1 when there is none, or when
// it may not be used.
int OpenStandingLockFile() {
  if (ChosenPortBackEnd() == PortBackEnd::kIo) return OpenStandingIoLock();
  lockPath = lockFileName;
  if (!DefaultCardStatePath(lockFileName, sizeof(lockFileName))) return -1;
  struct stat info;
  PathEnd end;
  char message[PATH_MAX + 128];  // why not: the caller does without
  int fd = OpenUserFile(lockPath, kSimulatedLockFlags, FileRules(), &info, &end,
                        message, sizeof(message));
  return fd >= 0 ? fd : -1;
}

// 0 once the card is held, 1 when another process still holds it after
// waitMs (0: no wait at all).
int FlockWithin(int waitMs) {
  for (int waited = 0; flock(lockFd, LOCK_EX | LOCK_NB) != 0;
       waited += kLockRetryMs) {
    // Only another holder is a busy card; any other failure is said as it is.
    if (errno != EWOULDBLOCK && errno != EINTR) {
      StopHost(kCardBusyStatus, "cannot lock %s: %s", lockPath,
               strerror(errno));
    }
    if (waited >= waitMs) return 1;
    usleep(kLockRetryMs * 1000);
  }
  return 0;
}

// The simulated card's file locked is still the one under its name: one
// removed, or made anew (rm and 27brt40t-cardsim reset), while the run held it
// would take writes that no other process sees, under a lock that no other
// process takes.
bool LockedCardStands() {
  if (ChosenPortBackEnd() != PortBackEnd::kSimulatedCard) return true;
  struct stat held;
  struct stat named;
  return fstat(lockFd, &held) == 0 &&
         fstatat(AT_FDCWD, lockPath, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// A card file replaced under the run is said in one line, and the run goes
// on with the card that stands there now.
void FollowNewCard() {
  char line[kHostLineCapacity];
  FormatHostLine(line, sizeof line,
                 "card state file %s was removed or made anew while in use; "
                 "going on with the card there now",
                 lockPath);
  PrintFormat("\r\n%s\r", line);
  flock(lockFd, LOCK_UN);
  close(lockFd);
  ForgetSimulatedCard();
  lockFd = OpenLockFile();
}

int TakeLock(int waitMs) {
  if (lockFd < 0) lockFd = OpenLockFile();
  for (int tries = 0;; ++tries) {
    if (FlockWithin(waitMs) != 0) return 1;
    if (tries == 2 || LockedCardStands()) return 0;
    FollowNewCard();
  }
}

// A nested call holds the card already; otherwise the lock is taken.
uint16_t HoldCard(int waitMs) {
  if (lockDepth == 0 && TakeLock(waitMs) != 0) return 1;
  ++lockDepth;
  return 0;
}

}  // namespace

// The wait is bounded: a card that stays busy ends the program, and the
// menu's terminal is given back before the line.
void LockCard() {
  if (HoldCard(kLockWaitMs) != 0) {
    StopHost(kCardBusyStatus, "the card is busy: another program holds %s",
             lockPath);
  }
}

uint16_t WaitForCard() {
  return HoldCard(kLockWaitMs);
}

// The line goes to the console, where the menu keeps it on its screen.
void ReportBusyCard() {
  char line[kHostLineCapacity];
  FormatHostLine(line, sizeof line,
                 "the card is busy: another program holds %s", lockPath);
  PrintFormat("\r\n%s\r", line);
}

uint16_t TakeCardIfFree() {
  return HoldCard(0);
}

uint16_t LockCardWhereItsFileStands() {
  if (lockFd < 0 && (lockFd = OpenStandingLockFile()) < 0) return 1;
  LockCard();
  return 0;
}

void UnlockCard() {
  if (lockDepth == 0 || --lockDepth > 0) return;
  if (ChosenPortBackEnd() == PortBackEnd::kSimulatedCard) {
    CheckSimulatedCardKept();
  }
  flock(lockFd, LOCK_UN);
}
