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
