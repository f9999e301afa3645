// Writing a whole settings record to the card: the writes that
// card_writes.cpp lists, carried out one by one, with the test that a card
// answers and the notes and the dump of /DEBUG around them.
#include "mixer/apply_settings.h"

#include "base/clib.h"
#include "hw/codec_access.h"
#include "hw/hardware_volume.h"
#include "hw/sb_mixer.h"
#include "hw/sb_mixer_regs.h"
#include "hw/tone_bus.h"
#include "mixer/card_writes.h"
#include "mixer/register_dump.h"
#include "mixer/write_gates.h"
#include "settings/setting_fields.h"

uint16_t toneInitPending = 1;

// Filled anew by every apply; too large for the DOS program's stack.
static CardWritePlan plan;

// WAVE goes first: reading it back straight away, without selecting it
// again, is the one test that a card answers at the port. False when it
// does not.
static bool WaveReadBack(uint16_t sbPort, uint16_t level) {
  uint16_t read = ReadSelectedSbMixer(sbPort) & 0xFF;
  if (!SbReadBackMatches(level & 0xFF, read)) {
    PrintFormat("%s%x\n\r", "Error, SB hardware may not exist at I/O port ",
                static_cast<unsigned>(sbPort));
    return false;
  }
  return true;
}

// False when the card did not answer.
static bool WriteMixer(const CardWrite& write, uint16_t sbPort) {
  uint16_t value = write.value;
  if (write.form == kWriteKeeping) {
    value |= ReadSbMixer(sbPort, write.index) & write.keep;
  }
  WriteSbMixer(sbPort, write.index, value);
  return write.index != kMixerWave || WaveReadBack(sbPort, value);
}

static void WriteCodec(const CardWrite& write, uint16_t base) {
  if (write.form == kWriteLowByte) {
    WriteCodecLowByteSetHigh(base, write.index, write.value & 0xFF,
                             write.value >> 8);
    return;
  }
  uint16_t value = write.value;
  if (write.form == kWriteKeeping) {
    value |= ReadCodecRegister(base, write.index) & write.keep;
  }
  WriteCodecRegister(base, write.index, value);
}

// False when the mixer did not answer.
static bool CarryOut(const CardWrite& write, const MixerSettings* s,
                     uint16_t sbPort) {
  switch (write.chip) {
    case kChipSbMixer:
      return WriteMixer(write, sbPort);
    case kChipCodec:
      WriteCodec(write, s->SSAddr);
      return true;
    case kChipTone:
      WriteToneRegister(s->SSAddr, write.index, write.value);
      return true;
  }
  return true;
}

// The codec's writes go out blind: a port with no codec behind it takes
// them all. It shows itself afterwards, in the index that it holds.
static bool CodecAnswered(uint16_t base) {
  if (base == 0 || CodecAnswers(base) != 0) return true;
  PrintFormat("Error, no WSS codec answers at port %x\n\r",
              static_cast<unsigned>(base));
  return false;
}

static void PrintDump(const MixerSettings* s, uint16_t sbPort) {
  if (s->SSAddr != 0) {
    PrintFormat("WSS port=%x\n\r", static_cast<unsigned>(s->SSAddr));
    DumpCodecRegisters(s->SSAddr);
  }
  PrintFormat("SB port=%x\n\r", static_cast<unsigned>(sbPort));
  DumpSbMixerRegisters(sbPort);
}

uint16_t ApplySettings(const MixerSettings* source, uint16_t sbPort,
                       uint16_t verbose) {
  if (verbose != 0) {
    PrintText("\n\r");
    PrintText("Note: DOS games may directroy control the volume.\n\r");
    PrintText("      This utility has no effect on those games!\n\r");
  }
  PrintText("\n\r");
  if (sbPort == 0) {
    PrintText("Error, Sound Blaster I/O address not known!\n\r");
    return 1;
  }
  uint16_t timeoutsBefore = codecTimeouts;
  // The tone chip's power-on set goes once per run, with or without a
  // codec to send it through.
  PlanCardWrites(source, toneInitPending != 0, &plan);
  toneInitPending = 0;
  bool answered = true;
  for (uint8_t i = 0; i < plan.count; ++i) {
    answered = CarryOut(plan.writes[i], source, sbPort) && answered;
  }
  if (source->SSAddr == 0 && verbose != 0) {
    PrintText("Please specify the WSS port address\n\r");
    PrintText("for configuration of the MPU401 volume!\n\r");
  }
  bool codecAnswered = CodecAnswered(source->SSAddr);
  if (verbose != 0) PrintDump(source, sbPort);
  return answered && codecAnswered && codecTimeouts == timeoutsBefore ? 0 : 1;
}

void SetUpVolumeControl(const MixerSettings* source) {
  if (ReachesCard(source, offsetof(MixerSettings, AnalogVolumeFunc))) {
    EnableHardwareVolume(source);
  }
}
