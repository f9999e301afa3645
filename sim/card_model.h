// The simulated card: one state struct, a power-on reset that sets every
// register, and a dispatch on port, then on index. The struct is plain data
// of a fixed layout, so that it can live in a file that several processes
// map at once.
#ifndef SIM_CARD_MODEL_H_
#define SIM_CARD_MODEL_H_

#include <stdint.h>

#include "hw/codec_regs.h"
#include "hw/sb_mixer_regs.h"
#include "hw/tone_chip_regs.h"
#include "sim/tone_decoder.h"

// The simulated card comes with its SB block at the card's own default
// (kSbDefaultBase) and its codec here.
constexpr uint16_t kCardDefaultWssBase = 0x530;
constexpr uint16_t kCardTracePathCapacity = 1024;

enum CardSbReadback : uint8_t {
  kSbReadbackExact,    // every register reads what was written
  kSbReadbackPlus17,   // index 0x04 answers 17 more, as some mixers do
  kSbReadbackMinus17,  // index 0x04 answers 17 less
};

enum CardCodecReady : uint8_t {
  kCodecReadyAlways,  // bit 7 of the index port always reads 1
  kCodecReadyNever,   // it never does
  kCodecReadyAfter,   // it reads 1 from the Nth index-port read after the
                      // last write to any codec port on
};

// Identifies a state of this layout; a file of another layout is refused.
constexpr char kCardMagic[8] = {'2', '7', 'B', 'R', 'T', 'S', 'I', 'M'};
constexpr uint32_t kCardLayoutVersion = 1;

struct CardState {
  char magic[8];
  uint32_t version;
  uint32_t size;  // sizeof(CardState)

  // Modes and ports.
  uint16_t sbBase;
  uint16_t wssBase;
  uint8_t sbPresent;   // 0: no mixer answers, its ports read 0xFF
  uint8_t sbReadback;  // a CardSbReadback
  uint8_t codecReady;  // a CardCodecReady
  uint8_t reserved;
  uint16_t codecReadyAfter;  // N of kCodecReadyAfter, 1 or more

  // The Sound Blaster mixer.
  uint8_t sbIndex;
  uint8_t sbRegisters[kSbMixerRegisterCount];

  // The codec.
  uint8_t codecIndex;             // bits 0-6 as written; bit 7 is the flag
  uint16_t codecReadsSinceWrite;  // index-port reads, for kCodecReadyAfter
  uint16_t codecRegisters[kCodecRegisterCount];

  // The tone chip, listening on codec register 1.
  ToneDecoder toneDecoder;
  uint8_t toneRegisters[kToneRegisterCount];
  uint16_t toneFramesTaken;   // well-formed frames, any register number
  uint16_t toneFramesBroken;  // frames begun and then malformed

  // Where the utility's port accesses are appended; empty: no trace.
  char traceFile[kCardTracePathCapacity];
};

// Power-on: header, default ports and modes, every register, trace off.
// All registers are 0 except the tone chip's, which take their power-on
// values (kTonePowerOnValues); the volume control is at position 0, the
// loudest.
void CardReset(CardState* card);

// The port dispatch. A port outside the card reads 0xFF (0xFFFF as a word)
// and takes no write. A word access is two byte accesses, low byte at the
// port, high byte at port + 1, except at the codec's data port, which moves
// all 16 bits of the selected register at once.
uint16_t CardInByte(CardState* card, uint16_t port);
void CardOutByte(CardState* card, uint16_t port, uint8_t value);
uint16_t CardInWord(CardState* card, uint16_t port);
void CardOutWord(CardState* card, uint16_t port, uint16_t value);

// The volume control, as the level that the utility reads from it (0 to 7,
// 7 the loudest): the position in register 41 is 7 - level. Writes through
// the ports leave the position alone.
uint16_t CardKnobLevel(const CardState* card);
void CardSetKnobLevel(CardState* card, uint16_t level);

// Stores a register of the tone chip (kToneFirstRegister on); other numbers
// are ignored.
void CardSetToneRegister(CardState* card, uint16_t reg, uint8_t value);

// Sets a whole codec register from outside the utility, the bits of the
// volume control in register 41 included; a change of register 1 reaches
// the tone chip as a port write would.
void CardWriteCodecRegister(CardState* card, uint16_t index, uint16_t value);

#endif  // SIM_CARD_MODEL_H_
