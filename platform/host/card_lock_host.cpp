// The card's lock on Linux: an flock on the simulated card's own state
// file, or on one lock file for the machine's ports, so that two runs never
// reach the card at the same time.
#include "platform/host/card_lock_host.h"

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
#include "platform/host/host_lines.h"
#include "platform/host/host_stop.h"
#include "platform/host/io_lock_file.h"
#include "platform/host/ports_host.h"
#include "sim/card_state_file.h"

namespace {

constexpr int kLockWaitMs = 5000;
constexpr int kLockRetryMs = 5;
// The io back end's lock: one per machine, where the system keeps locks.
constexpr char kIoLockPath[] = "/run/lock/27brt40t.lock";

int lockFd = -1;
int lockDepth = 0;
char lockPath[PATH_MAX];

// The file that stands for the card: the simulated card's own state file,
// else the machine's lock file.
int OpenLockFile() {
  if (ChosenPortBackEnd() == PortBackEnd::kSimulatedCard) {
    snprintf(lockPath, sizeof(lockPath), "%s", SimulatedCardPath());
    int fd = open(lockPath, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      StopHost(kCardBusyStatus, "cannot open the lock file %s: %s", lockPath,
               strerror(errno));
    }
    return fd;
  }
  snprintf(lockPath, sizeof(lockPath), "%s", kIoLockPath);
  char message[PATH_MAX + 128];
  int fd = OpenIoLockFile(lockPath, message, sizeof(message));
  if (fd < 0) StopHost(kCardBusyStatus, "%s", message);
  return fd;
}

// The lock's file as it stands, never made: -1 when there is none, or when
// it is no regular file.
int OpenStandingLockFile() {
  if (ChosenPortBackEnd() == PortBackEnd::kSimulatedCard) {
    if (!DefaultCardStatePath(lockPath, sizeof(lockPath))) return -1;
  } else {
    snprintf(lockPath, sizeof(lockPath), "%s", kIoLockPath);
  }
  int fd = open(lockPath, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat info;
  if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    close(fd);
    return -1;
  }
  return fd;
}

// 0 once the card is held, 1 when another process still holds it after
// waitMs (0: no wait at all).
int TakeLock(int waitMs) {
  if (lockFd < 0) lockFd = OpenLockFile();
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
