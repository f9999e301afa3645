// Reads the Sound Blaster mixer's channels straight from the ports and
// prints them in index order as "04=88 0A=00 ...", one line. Runs inside the
// test guest only, as root. With "reset" it first writes index 00, which puts
// the mixer back to its power-on values; with INDEX=VALUE (hexadecimal) it
// then writes that register, as another program would.
//
//   sb_mixer_peek [--sb=HEX] [reset] [INDEX=VALUE]
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/io.h>

#include "hw/ports.h"
#include "hw/sb_mixer_regs.h"
#include "mixer/mixer_channels.h"

namespace {

constexpr unsigned char kMixerReset = 0x00;

// True for a register that /AUTO writes.
bool IsChannel(unsigned index) {
  for (const MixerChannel& channel : kMixerChannels) {
    if (OnSbMixer(channel) && channel.index == index) return true;
  }
  return false;
}

int Usage() {
  fprintf(stderr, "usage: sb_mixer_peek [--sb=HEX] [reset] [INDEX=VALUE]\n");
  return 2;
}

// "04=44": true with the index and the value, each 00 to ff.
bool TakePoke(const char* word, unsigned* index, unsigned* value) {
  char* end = nullptr;
  *index = static_cast<unsigned>(strtoul(word, &end, 16));
  if (end == word || *end != '=' || *index > 0xff) return false;
  const char* digits = end + 1;
  *value = static_cast<unsigned>(strtoul(digits, &end, 16));
  return end != digits && *end == '\0' && *value <= 0xff;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned base = kSbDefaultBase;
  bool reset = false, poke = false;
  unsigned pokeIndex = 0, pokeValue = 0;
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    if (strncmp(argv[i], "--sb=", 5) == 0) {
      base = static_cast<unsigned>(strtoul(argv[i] + 5, &end, 16));
      if (*end != '\0' || base < kLowestCardPort || base > 0xfff0)
        return Usage();
    } else if (strcmp(argv[i], "reset") == 0) {
      reset = true;
    } else if (TakePoke(argv[i], &pokeIndex, &pokeValue)) {
      poke = true;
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
  if (poke) {
    outb(pokeIndex, index);
    outb(pokeValue, data);
  }
  const char* separator = "";
  for (unsigned i = 0; i < kSbMixerRegisterCount; ++i) {
    if (!IsChannel(i)) continue;
    outb(i, index);
    printf("%s%02X=%02X", separator, i, inb(data));
    separator = " ";
  }
  printf("\n");
  return 0;
}
