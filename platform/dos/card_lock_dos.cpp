// DOS runs one program at a time: the card is always this program's.
#include "hw/card_lock.h"

void LockCard() {}
uint16_t WaitForCard() {
  return 0;
}
void ReportBusyCard() {}
uint16_t TakeCardIfFree() {
  return 0;
}
void UnlockCard() {}
