// The Sound Blaster mixer: an index write, then the data port.
#include "hw/sb_mixer.h"

#include "hw/ports.h"
#include "hw/sb_mixer_regs.h"

void WriteSbMixer(uint16_t sbPort, uint8_t index, uint16_t value) {
  PortOutByte(sbPort + kSbMixerIndexPort, index);
  PortOutByte(sbPort + kSbMixerDataPort, value & 0xFF);
}

uint16_t ReadSbMixer(uint16_t sbPort, uint8_t index) {
  PortOutByte(sbPort + kSbMixerIndexPort, index);
  return ReadSelectedSbMixer(sbPort);
}

uint16_t ReadSelectedSbMixer(uint16_t sbPort) {
  return PortInByte(sbPort + kSbMixerDataPort);
}

// Some cards answer the WAVE register with bit 0 and bit 4 changed.
static const uint16_t kReadBackSlack = 17;

bool SbReadBackMatches(uint16_t written, uint16_t read) {
  uint16_t difference = read > written ? read - written : written - read;
  return difference == 0 || difference == kReadBackSlack;
}
