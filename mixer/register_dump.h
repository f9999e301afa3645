// The /DEBUG dump of the ports and a few key registers.
#ifndef MIXER_REGISTER_DUMP_H_
#define MIXER_REGISTER_DUMP_H_

#include <stdint.h>

void DumpCodecRegisters(uint16_t base);      // ten lines
void DumpSbMixerRegisters(uint16_t sbPort);  // three lines

#endif  // MIXER_REGISTER_DUMP_H_
