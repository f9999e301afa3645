// The /DEBUG dump: raw codec ports and a few registers read back from the
// card after an apply.
#include "mixer/register_dump.h"

#include "base/clib.h"
#include "hw/codec_access.h"
#include "hw/codec_regs.h"
#include "hw/sb_mixer.h"
#include "hw/sb_mixer_regs.h"

struct MixerDumpLine {
  uint8_t index;
  const char* format;
};

static const MixerDumpLine kMixerDumpLines[] = {
    {kMixerWave, "SB wave mixer reg=%02x\n\r"},
    {kMixerOpl3, "SB opl3 mixer reg=%02x\n\r"},
    {kMixerMaster, "SB index22h=%02x\n\r"},
};

// No index is written before the port reads, so base + 2 and + 3 show the
// register that the apply's last codec access selected.
void DumpCodecRegisters(uint16_t base) {
  for (uint16_t offset = 0; offset < kCodecPortCount; ++offset) {
    PrintFormat("WSS base%d=%02x\n\r", static_cast<int16_t>(offset),
                static_cast<unsigned>(ReadCodecPort(base, offset)));
  }
  PrintFormat(
      "mpu401 mixer reg=%04x\n\r",
      static_cast<unsigned>(ReadCodecRegister(base, kCodecMpu401Level)));
}

void DumpSbMixerRegisters(uint16_t sbPort) {
  for (const MixerDumpLine& line : kMixerDumpLines) {
    PrintFormat(line.format,
                static_cast<unsigned>(ReadSbMixer(sbPort, line.index)));
  }
}
