/*
 * Checks the arithmetic that turns a volume, a balance and a mute flag into a Sound Blaster mixer
 * byte and a codec word. Both carry two channels, one per nibble or byte, but the mixer value
 * grows with the volume while the codec value falls. The tables take the centre, the balance range
 * and the mute in turn, then factors large enough to wrap in 16 bits. The functions are called
 * with plain numbers, with no ports or settings behind them.
 */
#include "mixer/level_encoding.h"

#include <gtest/gtest.h>

namespace {

struct Centred {
  uint16_t volume;
  uint16_t sb;
  uint16_t codec;
};

// The mixer puts twice the volume, limited to 7, in each nibble: 4 gives 0x88. The codec puts 4 *
// (8 - volume), at most 0x1C, in each byte: 4 gives 0x10. Volumes 0 and 1 therefore share a codec
// word, and 9 and above fall back to 0x1C.
TEST(LevelEncoding, VolumesAtTheCentre) {
  const Centred kCases[] = {
      {0, 0x00, 0x1C1C}, {1, 0x22, 0x1C1C},     {2, 0x44, 0x1818},
      {3, 0x66, 0x1414}, {4, 0x88, 0x1010},     {5, 0xAA, 0x0C0C},
      {6, 0xCC, 0x0808}, {7, 0xEE, 0x0404},     {8, 0xEE, 0x0000},
      {9, 0xEE, 0x1C1C}, {65535, 0xEE, 0x1C1C},
  };
  for (const Centred& c : kCases) {
    SCOPED_TRACE(c.volume);
    EXPECT_EQ(EncodeSbLevel(c.volume, 8, 0), c.sb);
    EXPECT_EQ(EncodeCodecLevel(c.volume, 8, 0), c.codec);
  }
}

struct Balanced {
  uint16_t balance;
  uint16_t sb7;
  uint16_t sb4;
  uint16_t codec4;
  uint16_t codec0;
};

// Below 8 the low channel is scaled by balance / 8, above 8 the high one by (16 - balance) / 8,
// both rounded down. For codec level 0x1C, balance 3 gives 28 * 3 / 8 = 10, hence 0x1C0A. Mixer
// nibbles stay even.
TEST(LevelEncoding, OverTheBalanceRange) {
  const Balanced kCases[] = {
      {0, 0xE0, 0x80, 0x1000, 0x1C00},
      {1, 0xE0, 0x80, 0x1002, 0x1C03},
      {2, 0xE2, 0x82, 0x1004, 0x1C07},
      {3, 0xE4, 0x82, 0x1006, 0x1C0A},
      {4, 0xE6, 0x84, 0x1008, 0x1C0E},
      {5, 0xE8, 0x84, 0x100A, 0x1C11},
      {6, 0xEA, 0x86, 0x100C, 0x1C15},
      {7, 0xEC, 0x86, 0x100E, 0x1C18},
      {8, 0xEE, 0x88, 0x1010, 0x1C1C},
      {9, 0xCE, 0x68, 0x0E10, 0x181C},
      {10, 0xAE, 0x68, 0x0C10, 0x151C},
      {11, 0x8E, 0x48, 0x0A10, 0x111C},
      {12, 0x6E, 0x48, 0x0810, 0x0E1C},
      {13, 0x4E, 0x28, 0x0610, 0x0A1C},
      {14, 0x2E, 0x28, 0x0410, 0x071C},
      {15, 0x0E, 0x08, 0x0210, 0x031C},
      {16, 0x0E, 0x08, 0x0010, 0x001C},
      // Above 16 the high factor wraps large and is replaced by the level.
      {17, 0xEE, 0x88, 0x1010, 0x1C1C},
  };
  for (const Balanced& c : kCases) {
    SCOPED_TRACE(c.balance);
    EXPECT_EQ(EncodeSbLevel(7, c.balance, 0), c.sb7);
    EXPECT_EQ(EncodeSbLevel(4, c.balance, 0), c.sb4);
    EXPECT_EQ(EncodeCodecLevel(4, c.balance, 0), c.codec4);
    EXPECT_EQ(EncodeCodecLevel(0, c.balance, 0), c.codec0);
    // Volume 8 encodes as zero in the codec, and scaling zero leaves zero at each balance in the
    // table.
    EXPECT_EQ(EncodeCodecLevel(8, c.balance, 0), 0x0000);
  }
}

struct Muted {
  uint16_t volume;
  uint16_t balance;
  uint8_t mute;
  uint16_t codec;
};

// The codec keeps its balanced level under the mute and gains 0x8080: 0x1C00 becomes 0x9C80. The
// mutes 1, 2 and 0xFF act alike.
TEST(LevelEncoding, MuteClearsTheMixerByteAndFlagsTheCodecWord) {
  const Muted kCases[] = {
      {4, 8, 1, 0x9090},
      {8, 8, 1, 0x8080},
      {0, 0, 0xFF, 0x9C80},
      {7, 17, 2, 0x8484},
  };
  for (const Muted& c : kCases) {
    SCOPED_TRACE(c.volume);
    EXPECT_EQ(EncodeSbLevel(c.volume, c.balance, c.mute), 0x00);
    EXPECT_EQ(EncodeCodecLevel(c.volume, c.balance, c.mute), c.codec);
  }
}

// Far above 16 the product of the wrapped factor and the level wraps too,
// and may come out below the level: then it stands.
TEST(LevelEncoding, ProductsAreKeptTo16Bits) {
  // 16 - 4697 wraps to 60855; times 0xE0 that leaves 32 in 16 bits, and an eighth of it is 4,
  // which has no high nibble. Likewise 16 - 1186 wraps to 64366, times 0x1C00 leaves 0x0800, and
  // an eighth is 0x0100.
  EXPECT_EQ(EncodeSbLevel(7, 4697, 0), 0x0E);
  EXPECT_EQ(EncodeCodecLevel(0, 1186, 0), 0x011C);
}

}  // namespace
