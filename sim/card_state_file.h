// The simulated card's state lives in one small file that every process
// maps shared: what one process changes (a turn of the volume control) the
// others see at once.
#ifndef SIM_CARD_STATE_FILE_H_
#define SIM_CARD_STATE_FILE_H_

#include <stddef.h>
#include <stdint.h>
#include <sys/stat.h>

#include "sim/card_model.h"

// The state file's name: in a build whose default is the real ports, in
// the user's own state folder (sim/state_folder.h); else in the build's
// settings folder, else in the running executable's directory.
constexpr char kCardStateFileName[] = "27brt40t.card";

// Writes the default state file's full name into path. False when its
// folder is unknown or the name does not fit.
bool DefaultCardStatePath(char* path, size_t capacity);
// The running executable's whole name as the kernel gave it to the
// program's entry, kept (not copied) for DefaultCardStatePath, which then
// does not ask the kernel again; without it, it asks.
void NoteRunningFile(const char* path);
// Makes the default state file's folder where it is the user's state
// folder; true at once where it is not. False with a one-line reason.
bool MakeDefaultCardFolder(char* error, size_t capacity);

// Maps the state file, first creating it in the power-on state when it is
// missing, and marks it (MarkCardState). On failure returns null and puts a
// one-line reason into error: a file that cannot be opened, or one of
// another size, magic or layout.
CardState* OpenCardState(const char* path, char* error, size_t capacity);
// As OpenCardState, and the file stays open on *descriptor, for
// CardStateCut; -1 there on failure. *info is the file's status as it was
// opened.
CardState* OpenCardStateKept(const char* path, char* error, size_t capacity,
                             int* descriptor, struct stat* info);
// True when the file on descriptor is now shorter than a card: another
// process cut it, and what falls past its end is lost.
bool CardStateCut(int descriptor);

// A cut shows in memory, without a look at the file: cutting a file zeroes
// the rest of its last page, and there, just behind the state, stands a
// mark. The page is the file's own in every process that maps it. The
// mark goes with a cut, and also when the page is written back to the
// disk (which zeroes that part too): a missing mark is confirmed with
// CardStateCut, and set again while the file is whole.
void MarkCardState(CardState* card);
// The bytes that the state and its mark take in the mapping.
constexpr size_t kCardMarkedSpan = sizeof(CardState) + 1;

// Any pattern other than zero; a page of 4 KB or more has room for it.
constexpr uint8_t kCardMark = 0xA5;
static_assert(sizeof(CardState) % 4096 != 0,
              "the mark needs room in the state's last page");

// Another process may zero it at any time: it is read afresh each time.
inline bool CardMarkStands(const CardState* card) {
  return reinterpret_cast<const volatile uint8_t*>(card)[sizeof(CardState)] ==
         kCardMark;
}

#endif  // SIM_CARD_STATE_FILE_H_
