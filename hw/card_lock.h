// The card held by one process at a time. Each target binds its own
// implementation at link time.
#ifndef HW_CARD_LOCK_H_
#define HW_CARD_LOCK_H_

#include <stdint.h>

// Keeps the card to this process, from LockCard to the matching UnlockCard,
// while settings are read from the file, saved and written to the card,
// and while its volume control is read: another process that wants it
// waits. Calls nest: the inner pair leaves the card held. Where the card
// stays busy too long, the program ends there with a message.
void LockCard();
// As LockCard, but where the card stays busy too long the program goes on:
// 0 once the card is held, else 1, with nothing printed.
uint16_t WaitForCard();
// One line on the console: another program holds the card.
void ReportBusyCard();
// Holds the card only when no other process has it: 0 once held, else 1
// at once, with nothing printed.
uint16_t TakeCardIfFree();
void UnlockCard();

#endif  // HW_CARD_LOCK_H_
