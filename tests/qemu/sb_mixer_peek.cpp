// Reads a few Sound Blaster mixer registers straight from the ports and
// prints them as "04=88 0A=00 ...", one line. Runs inside the test guest
// only, as root. With "reset" it first writes index 00, which puts the
// mixer back to its power-on values.
//
//   sb_mixer_peek [--sb=HEX] [reset]
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/io.h>

#include "hw/ports.h"
#include "hw/sb_mixer_regs.h"

namespace {

constexpr unsigned char kMixerReset = 0x00;
// WAVE, MIC-IN, master, OPL3, CD, LINE-IN: every byte that /AUTO writes.
constexpr unsigned char kPeekedIndices[] = {0x04, 0x0A, 0x22, 0x26, 0x28, 0x2E};

int Usage() {
  fprintf(stderr, "usage: sb_mixer_peek [--sb=HEX] [reset]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned base = kSbDefaultBase;
  bool reset = false;
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    if (strncmp(argv[i], "--sb=", 5) == 0) {
      base = static_cast<unsigned>(strtoul(argv[i] + 5, &end, 16));
      if (*end != '\0' || base < kLowestCardPort || base > 0xfff0)
        return Usage();
    } else if (strcmp(argv[i], "reset") == 0) {
      reset = true;
    } else {
      return Usage();
    }
  }
  const unsigned index = base + kSbMixerIndexPort;
  const unsigned data = base + kSbMixerDataPort;
  if (ioperm(index, 2, 1) != 0) {
    perror("sb_mixer_peek: ioperm");
    return 1;
  }
  if (reset) {
    outb(kMixerReset, index);
    outb(0, data);
  }
  for (unsigned i = 0; i < sizeof(kPeekedIndices); ++i) {
    outb(kPeekedIndices[i], index);
    printf("%s%02X=%02X", i == 0 ? "" : " ", kPeekedIndices[i], inb(data));
  }
  printf("\n");
  return 0;
}
