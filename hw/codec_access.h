// The WSS codec's 64 indexed 16-bit registers.
#ifndef HW_CODEC_ACCESS_H_
#define HW_CODEC_ACCESS_H_

#include <stdint.h>

// The plain pair: no wait, index bits 7-6 written as 0, one 16-bit transfer.
// An index of 64 or more touches no port; the read then gives 0xFFFF.
uint16_t ReadCodecRegister(uint16_t base, uint16_t index);
void WriteCodecRegister(uint16_t base, uint16_t index, uint16_t value);

// The raw byte at base + offset, for the dump: no register is selected.
uint16_t ReadCodecPort(uint16_t base, uint16_t offset);

// The byte-wise write, with no wait and index bits 7-6 written as 0:
// low becomes bits 7-0, then bits 15-8 are read and written back with
// highBits set, so that the register's high byte stays as the codec holds
// it.
void WriteCodecLowByteSetHigh(uint16_t base, uint16_t index, uint8_t low,
                              uint8_t highBits);

// Reads the index port once, after the program's accesses: a codec shows
// there, in bits 5-0, the register that the program selected last, where
// a port with nothing behind it reads 0xFF. Gives 1 when it does, 0 when
// not, and 1 before any register was selected.
uint16_t CodecAnswers(uint16_t base);

// Reads the index port until its ready bit shows, at most 1024 times. Gives
// 0x80 when ready, 0 when not.
uint16_t WaitCodecReady(uint16_t base);

// The waiting pair: the ready wait first, index bits 7-6 kept as read, two
// byte transfers low first. On a time-out the access is skipped with a
// message, and codecTimeouts counts it (wrapping).
extern uint16_t codecTimeouts;
uint16_t ReadCodecRegisterWhenReady(uint16_t base, uint16_t index);
void WriteCodecRegisterWhenReady(uint16_t base, uint16_t index, uint16_t value);

#endif  // HW_CODEC_ACCESS_H_
