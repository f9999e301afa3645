// The picture of the simulated card, for a person to read.
#include "sim/card_picture.h"

#include <stdarg.h>
#include <string.h>

#include "hw/codec_regs.h"
#include "hw/sb_mixer_regs.h"
#include "hw/tone_chip_regs.h"
#include "mixer/mixer_channels.h"
#include "platform/host/process/host_lines.h"

namespace {

// The order of these names follows CardSbReadback and CardCodecReady, whose raw bytes index them.
// A new mode needs its name here and a larger divisor where the names are looked up.
const char* const kReadbackNames[] = {"exact", "plus17", "minus17"};
const char* const kReadyNames[] = {"always", "never", "after"};

constexpr uint16_t kCodecRowLength = 8;

void PrintPortsAndModes(FILE* out, const CardState* card) {
  fprintf(out,
          "Ports           SB mixer %x (index %x, data %x), codec %x "
          "(index %x, data %x and %x)\n",
          card->sbBase, card->sbBase + kSbMixerIndexPort,
          card->sbBase + kSbMixerDataPort, card->wssBase,
          card->wssBase + kCodecIndexPort, card->wssBase + kCodecDataLow,
          card->wssBase + kCodecDataHigh);
  // The line stays open, so that the read count can follow "after" as in "after:3"; the newline
  // that opens the Trace line ends it. The remainder keeps both lookups within three names even
  // for a byte out of range: 4 picks entry 1.
  fprintf(out, "Modes           sb %s, sb-readback %s, codec-ready %s",
          card->sbPresent ? "present" : "absent",
          kReadbackNames[card->sbReadback % 3],
          kReadyNames[card->codecReady % 3]);
  if (card->codecReady == kCodecReadyAfter) {
    fprintf(out, ":%u", card->codecReadyAfter);
  }
  // The name in the state may lack its terminator, and any byte may stand
  // in a file that another process wrote.
  char name[sizeof(card->traceFile)];
  // The precision stops the read after 1023 bytes, within the field even without a terminator, and
  // leaves room for one in name.
  snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof name - 1),
           card->traceFile[0] != '\0' ? card->traceFile : "off");
  char shown[4 * sizeof name];
  EscapeUnprintable(name, shown, sizeof shown);
  fprintf(out, "\nTrace           %s\n", shown);
}

// The stereo channels in the order the utility writes them, then MIC-IN,
// which holds one level, in bits 2-1.
void PrintMixer(FILE* out, const CardState* card) {
  fprintf(out, "\nSB mixer        index  byte  left  right\n");
  // Two passes over one table keep the mono row last wherever it stands in kMixerChannels.
  for (const MixerChannel& channel : kMixerChannels) {
    if (channel.kind != kSbStereo) continue;
    // Read from the array and not through CardInByte: the byte is the stored one, without the skew
    // of the plus17 and minus17 modes, and the selected index stays as it was.
    const uint8_t value = card->sbRegisters[channel.index];
    fprintf(out, "  %-13s %02x     %02x    %u     %u\n", channel.name,
            channel.index, value, (value >> kSbLevelLeftShift) & kSbLevelMask,
            (value >> kSbLevelRightShift) & kSbLevelMask);
  }
  for (const MixerChannel& channel : kMixerChannels) {
    if (channel.kind != kSbMono) continue;
    const uint8_t value = card->sbRegisters[channel.index];
    // The level is masked but not shifted down, so it prints with the weight its bits have in the
    // register.
    fprintf(out, "  %-13s %02x     %02x    level %u (bits 2-1)\n", channel.name,
            channel.index, value, value & kMixerMicLevel);
  }
}

// A line of the picture without the blanks at its end.
__attribute__((format(printf, 2, 3))) void PrintTrimmed(FILE* out,
                                                        const char* format,
                                                        ...) {
  // A longer line is cut to 159 characters, still terminated.
  char line[160];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  size_t length = strlen(line);
  while (length > 0 && line[length - 1] == ' ') line[--length] = '\0';
  fprintf(out, "%s\n", line);
}

const char* MuteText(uint16_t word) {
  const uint16_t left = kCodecLevelMute & 0xFF00;
  const uint16_t right = kCodecLevelMute & 0x00FF;
  // Both sides are tested first, since a word with both bits set would also pass the left test.
  if ((word & kCodecLevelMute) == kCodecLevelMute) return "muted";
  if ((word & left) != 0) return "left muted";
  if ((word & right) != 0) return "right muted";
  return "";
}

// The codec's levels as the mixer's: each channel's attenuations, 0 the
// loudest, then the 3D level and its off bits.
void PrintCodecLevels(FILE* out, const CardState* card) {
  fprintf(out,
          "\nCodec levels    index  word  left  right  (attenuation, 0 "
          "loudest)\n");
  for (const MixerChannel& channel : kMixerChannels) {
    // The index of a mixer channel counts SB registers and would pick an unrelated codec word
    // here.
    if (OnSbMixer(channel)) continue;
    const uint16_t word = card->codecRegisters[channel.index];
    // An empty mute text leaves the padding of the right column at the end, which PrintTrimmed
    // removes.
    PrintTrimmed(
        out, "  %-13s %-6u %04x  %-5u %-5u %s", channel.name, channel.index,
        word, (word >> kCodecLevelLeftShift) & kCodecLevelMask,
        (word >> kCodecLevelRightShift) & kCodecLevelMask, MuteText(word));
  }
  const uint16_t level = card->codecRegisters[kCodec3d];
  // Either bit alone turns the effect off. The level prints regardless: 1500 shows level 5, off.
  const bool off = (level & k3dOff) != 0 ||
                   (card->codecRegisters[kCodec3dExtra] & k3dExtraOff) != 0;
  fprintf(out, "  %-13s %-6u %04x  level %u (bits 10-8), %s\n", "3D", kCodec3d,
          level, (level & k3dLevel) >> k3dLevelShift,
          off ? "off (bit 12, or bit 6 of 44)" : "on");
}

void PrintCodec(FILE* out, const CardState* card) {
  fprintf(out, "\nCodec registers (row: first decimal index; index port %02x)",
          card->codecIndex);
  for (uint16_t i = 0; i < kCodecRegisterCount; ++i) {
    // Each row opens with its own newline, so the heading has none and the last row is ended after
    // the loop. Register 41 is the second word of row 40.
    if (i % kCodecRowLength == 0) fprintf(out, "\n  %2u:", i);
    fprintf(out, " %04x", card->codecRegisters[i]);
  }
  fprintf(out, "\n");
}

void PrintToneAndControls(FILE* out, const CardState* card) {
  const uint8_t* tone = card->toneRegisters;
  // The array starts at kToneFirstRegister, so chip register numbers are shifted down to slots.
  fprintf(out, "\nTone chip       bass (%u) %02x, treble (%u) %02x\n",
          kToneBass, tone[kToneBass - kToneFirstRegister], kToneTreble,
          tone[kToneTreble - kToneFirstRegister]);
  fprintf(out, "  registers %u-%u:", kToneFirstRegister,
          kToneFirstRegister + kToneRegisterCount - 1);
  for (uint16_t i = 0; i < kToneRegisterCount; ++i) {
    fprintf(out, " %02x", tone[i]);
  }
  // A frame for a register outside the array counts as taken too, so this number can rise while no
  // value above changes. Both counters wrap to 0 after 65535.
  fprintf(out, "; frames taken %u, broken %u\n", card->toneFramesTaken,
          card->toneFramesBroken);
  const uint16_t xctl = card->codecRegisters[kCodecXctl];
  fprintf(out, "XCTL outputs    XCTL0 (bit 1) %u, XCTL1 (bit 0) %u\n",
          (xctl & kXctl0State) ? 1 : 0, (xctl & kXctl1State) ? 1 : 0);
  // CardKnobLevel turns the position round and the subtraction below turns it back: position 2 is
  // read as level 5.
  const uint16_t level = CardKnobLevel(card);
  fprintf(out,
          "Volume control  position %u of 0-7, 0 loudest (read as level %u)\n",
          kHwVolumeQuietest - level, level);
}

}  // namespace

// The parts read the card in place, without a copy or a lock, so if another process writes to a
// shared card meanwhile, they can show different moments.
void PrintCardPicture(FILE* out, const CardState* card, const char* path) {
  fprintf(out, "Simulated card  %s\n", path);
  PrintPortsAndModes(out, card);
  PrintMixer(out, card);
  PrintCodecLevels(out, card);
  PrintCodec(out, card);
  PrintToneAndControls(out, card);
}
