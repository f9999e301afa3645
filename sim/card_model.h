// The simulated card: one state struct, a power-on reset that sets every
// register, and a dispatch on port, then on index. (Interface sketch: the
// model's owner fills in CardState.)
#ifndef SIM_CARD_MODEL_H_
#define SIM_CARD_MODEL_H_

#include <stdint.h>

struct CardState;

void CardReset(CardState* card);
uint16_t CardInByte(CardState* card, uint16_t port);
void CardOutByte(CardState* card, uint16_t port, uint8_t value);
uint16_t CardInWord(CardState* card, uint16_t port);
void CardOutWord(CardState* card, uint16_t port, uint16_t value);

#endif  // SIM_CARD_MODEL_H_
