// The io back end's bookkeeping: which blocks were granted, and the check
// of every access against them.
#include "platform/host/io_ports.h"

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "driver/exit_status.h"
#include "platform/host/host_stop.h"
#include "platform/host/io_raw.h"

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
  char self[PATH_MAX] = "27brt40t";
  ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (length > 0) self[length] = '\0';
  // The right goes to the audio group alone: anyone who may run the file
  // holds it.
  StopHost(kNoPortRightStatus,
           "no right to ports %x-%x; run it as root (sudo), or give the audio "
           "group the right once: sudo chgrp audio %s && sudo chmod 0750 %s "
           "&& sudo setcap cap_sys_rawio+ep %s",
           first, last, self, self, self);
}

}  // namespace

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
