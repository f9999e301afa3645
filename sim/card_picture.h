// The picture of the simulated card that 27brt40t-cardsim show prints.
#ifndef SIM_CARD_PICTURE_H_
#define SIM_CARD_PICTURE_H_

#include <stdio.h>

#include "sim/card_model.h"

// Ports, modes and trace, the mixer channels with their levels decoded, the
// codec registers, the tone chip, the XCTL outputs and the volume control.
void PrintCardPicture(FILE* out, const CardState* card, const char* path);

#endif  // SIM_CARD_PICTURE_H_
