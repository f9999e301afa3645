// The io back end's bookkeeping: which blocks were granted, and the check
// of every access against them.
#include "platform/host/privilege/io_ports.h"

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "build_config.h"
#include "driver/exit_status.h"
#include "platform/host/privilege/io_raw.h"
#include "platform/host/process/host_stop.h"
#include "platform/host/process/running_file.h"

namespace {

constexpr uint32_t kPortSpace = 0x10000;
constexpr int kBlockCapacity = 4;  // the SB block, the codec block, spares

struct Block {
  uint32_t first;
  uint32_t count;
};

Block blocks[kBlockCapacity];
int blockCount = 0;

bool Granted(uint32_t first, uint32_t count) {
  for (int i = 0; i < blockCount; ++i) {
    const Block& block = blocks[i];
    if (first >= block.first && first + count <= block.first + block.count) {
      return true;
    }
  }
  return false;
}

// The list of granted blocks, for the fault message.
void DescribeBlocks(char* text, size_t capacity) {
  text[0] = '\0';
  size_t used = 0;
  for (int i = 0; i < blockCount && used < capacity; ++i) {
    used += snprintf(text + used, capacity - used, "%s%x-%x", i ? ", " : "",
                     blocks[i].first, blocks[i].first + blocks[i].count - 1);
  }
  if (blockCount == 0) snprintf(text, capacity, "none");
}

[[noreturn]] void StopWithoutRight(uint32_t first, uint32_t last, int error) {
  if (error != EPERM) {
    StopHost(kNoPortRightStatus, "cannot have ports %x-%x: %s", first, last,
             strerror(error));
  }
  char right[PATH_MAX * 3 + 256];
  DescribePortRight(right, sizeof right);
  StopHost(kNoPortRightStatus, "no right to ports %x-%x; %s", first, last,
           right);
}

}  // namespace

void RunningProgramPath(char* path, size_t capacity) {
  if (ReadRunningFile(path, capacity) == 0) {
    snprintf(path, capacity, "27brt40t");
  }
}

// True when the running program is the package's: the package lays a
// note of its own beside its data, and the program runs from where the
// package puts it. dpkg would put back the modes that a chgrp, a chmod and
// a setcap gave it; the package's own question gives the right for good.
bool RunsFromThePackage() {
  if (kPackagedProgram[0] == '\0') return false;
  char self[PATH_MAX];
  RunningProgramPath(self, sizeof self);
  struct stat note;
  return strcmp(self, kPackagedProgram) == 0 &&
         lstat(kPackageNote, &note) == 0 && S_ISREG(note.st_mode) &&
         note.st_uid == 0;
}

// The right goes to the port group alone: anyone who may run the file
// holds it.
void DescribePortRight(char* text, size_t capacity) {
  char self[PATH_MAX];
  RunningProgramPath(self, sizeof self);
  if (RunsFromThePackage()) {
    snprintf(text, capacity,
             "run it as root (sudo), or let the %s group set the ports for "
             "good: sudo dpkg-reconfigure %s",
             kPortGroup, kPackageName);
    return;
  }
  snprintf(text, capacity,
           "run it as root (sudo), or give the %s group the right once: sudo "
           "chgrp %s %s && sudo chmod 0750 %s && sudo setcap cap_sys_rawio+ep "
           "%s",
           kPortGroup, kPortGroup, self, self, self);
}

void GrantIoBlock(uint16_t base, uint16_t count) {
  uint32_t first = base;
  // A block that would run past the last port is cut there; accesses that
  // wrap round to low ports then fall outside it.
  uint32_t size = first + count > kPortSpace ? kPortSpace - first : count;
  if (size == 0 || Granted(first, size)) return;
  int error = RawGrantPorts(first, size);
  if (error != 0) StopWithoutRight(first, first + size - 1, error);
  if (blockCount < kBlockCapacity) blocks[blockCount++] = {first, size};
}

uint16_t IoAccess(PortCycle cycle, uint16_t port, uint16_t value) {
  bool word = cycle == kCycleInWord || cycle == kCycleOutWord;
  if (!Granted(port, word ? 2 : 1)) {
    char granted[96];
    DescribeBlocks(granted, sizeof(granted));
    StopHost(kPortFaultStatus,
             "refused a %s access to port %x, outside the card's ports (%s)",
             word ? "word" : "byte", port, granted);
  }
  switch (cycle) {
    case kCycleInByte:
      return RawInByte(port);
    case kCycleOutByte:
      RawOutByte(port, static_cast<uint8_t>(value));
      return value & 0xFF;
    case kCycleInWord:
      return RawInWord(port);
    case kCycleOutWord:
      RawOutWord(port, value);
      return value;
  }
  return value;
}

void ForgetIoGrants() {
  blockCount = 0;
}
