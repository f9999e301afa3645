/*
 * Decides whether a port block may be claimed: without root, its size picks a table row and its
 * base must be listed there. Null means allowed; otherwise the caller's buffer returns with the
 * reason.
 */
#include "platform/host/port_allowlist.h"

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

}  // namespace

const char* RefusePortBlock(bool startedByRoot, uint16_t base, uint16_t count,
                            char* line, size_t capacity) {
  if (startedByRoot) return nullptr;
  for (const BlockBases& block : kAllowedBases) {
    if (block.count != count) continue;
    for (uint16_t allowed : block.bases) {
      // Only exact bases pass: a Sound Blaster block at 0x221 is refused.
      if (base == allowed) return nullptr;
    }
    snprintf(line, capacity,
             "refused the %s port %x: without root, only %s may be used",
             block.name, base, block.list);
    return line;
  }
  // No row has this size, so even a listed base ends here.
  snprintf(line, capacity, "refused ports %x-%x: they are none of the card's",
           base, base + count - 1);
  return line;
}
