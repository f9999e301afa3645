// The /DEBUG dump: raw codec ports and a few registers read back from the
// card after an apply.
#include "mixer/register_dump.h"

#include "base/clib.h"
#include "hw/codec_access.h"
#include "hw/codec_regs.h"
#include "hw/ports.h"
#include "hw/sb_mixer.h"
#include "mixer/mixer_channels.h"

// No index is written before the port reads, so base + 2 and + 3 show the
// register that the apply's last codec access selected.
void DumpCodecRegisters(uint16_t base) {
  for (uint16_t offset = 0; offset < kWssPortBlock; ++offset) {
    PrintFormat("WSS base%d=%02x\n\r", static_cast<int16_t>(offset),
                static_cast<unsigned>(ReadCodecPort(base, offset)));
  }
  for (const MixerChannel& channel : kMixerChannels) {
    if (channel.dumpFormat == nullptr || OnSbMixer(channel)) continue;
    PrintFormat(channel.dumpFormat,
                static_cast<unsigned>(ReadCodecRegister(base, channel.index)));
  }
}

void DumpSbMixerRegisters(uint16_t sbPort) {
  for (const MixerChannel& channel : kMixerChannels) {
    if (channel.dumpFormat == nullptr || !OnSbMixer(channel)) continue;
    PrintFormat(channel.dumpFormat,
                static_cast<unsigned>(ReadSbMixer(sbPort, channel.index)));
  }
}
