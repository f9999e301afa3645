/*
 * Decides from numbers alone whether a port block may be used, without touching a port.
 * RefuseSystemBoardBlock turns down a block that overlaps the system board's ranges, and
 * RefusePortBlock holds a block to the listed bases while a limit is in force. Both give nullptr
 * to accept, or the caller's line filled with the refusal.
 */
#include "platform/host/privilege/port_allowlist.h"

#include <stdio.h>

#include "hw/ports.h"

namespace {

constexpr int kBaseCount = 4;

struct BlockBases {
  uint16_t count;  // the block's size tells the two apart
  const char* name;
  uint16_t bases[kBaseCount];
  const char* list;  // the same, for the line
};

// A base has to be changed in both places: bases decides, while list is only printed.
const BlockBases kAllowedBases[] = {
    {kSbPortBlock,
     "Sound Blaster",
     {0x220, 0x240, 0x260, 0x280},
     "220, 240, 260 and 280"},
    {kWssPortBlock,
     "WSS",
     {0x530, 0x604, 0xE80, 0xF40},
     "530, 604, e80 and f40"},
};

struct PortRange {
  uint32_t first;
  uint32_t last;
};

// Both ends of a range belong to it.
const PortRange kSystemBoardPorts[] = {{0x000, 0x0FF}, {0xCF8, 0xCFF}};

const char* BlockName(uint16_t count) {
  for (const BlockBases& block : kAllowedBases) {
    if (block.count == count) return block.name;
  }
  return "card's";
}

}  // namespace

// The two ranges come out as "0-ff and cf8-cff"; the loop ends early once the text is full.
void DescribeSystemBoardPorts(char* text, size_t capacity) {
  size_t count = sizeof(kSystemBoardPorts) / sizeof(kSystemBoardPorts[0]);
  size_t used = 0;
  text[0] = '\0';
  for (size_t i = 0; i < count && used < capacity; ++i) {
    const char* joint = i == 0 ? "" : i + 1 == count ? " and " : ", ";
    used += snprintf(text + used, capacity - used, "%s%x-%x", joint,
                     kSystemBoardPorts[i].first, kSystemBoardPorts[i].last);
  }
}

// A count of 0 is taken as one port. Base cf0 with 16 ports ends at cff and so reaches cf8-cff,
// though its base lies outside.
bool ReachesSystemBoard(uint16_t base, uint16_t count) {
  uint32_t last = static_cast<uint32_t>(base) + (count > 0 ? count - 1 : 0);
  for (const PortRange& range : kSystemBoardPorts) {
    if (base <= range.last && range.first <= last) return true;
  }
  return false;
}

const char* RefuseSystemBoardBlock(uint16_t base, uint16_t count, char* line,
                                   size_t capacity) {
  if (!ReachesSystemBoard(base, count)) return nullptr;
  char board[64];
  DescribeSystemBoardPorts(board, sizeof board);
  snprintf(line, capacity,
           "refused the %s port %x: its ports %x-%x reach the system "
           "board's, %s, which are never written",
           BlockName(count), base, base, base + count - 1, board);
  return line;
}

const char* RefusePortBlock(const char* limit, uint16_t base, uint16_t count,
                            char* line, size_t capacity) {
  // No limit means any base passes here; the system board test is separate and does not depend on
  // it.
  if (limit == nullptr) return nullptr;
  for (const BlockBases& block : kAllowedBases) {
    if (block.count != count) continue;
    for (uint16_t allowed : block.bases) {
      // Only an exact base passes: 224 is refused although it lies inside the block at 220.
      if (base == allowed) return nullptr;
    }
    snprintf(line, capacity, "refused the %s port %x: %s, only %s may be used",
             block.name, base, limit, block.list);
    return line;
  }
  snprintf(line, capacity, "refused ports %x-%x: they are none of the card's",
           base, base + count - 1);
  return line;
}
