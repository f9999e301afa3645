// cardsim's commands: each takes the words after its name, shows or
// changes the card, and on bad words says what was wrong. They run on a
// scratch card first, with no output, and then on the card of the state
// file, with the output to standard output.
#ifndef SIM_CARDSIM_COMMANDS_H_
#define SIM_CARDSIM_COMMANDS_H_

#include <stddef.h>
#include <stdio.h>

#include "sim/card_model.h"

struct CardsimCommand {
  const char* name;
  int wordCount;                           // the words after the command's name
  bool (*run)(CardState*, char**, FILE*);  // output to FILE, or none
  const char* usage;
  const char* about;
};

// A line of the help: words, and what they do.
struct CardsimHelpRow {
  const char* words;
  const char* about;
};

extern const CardsimCommand kCardsimCommands[];
extern const size_t kCardsimCommandCount;
extern const CardsimHelpRow kCardsimModeHelp[];  // the settings of mode
extern const size_t kCardsimModeHelpCount;

// The words that the bash completion offers, which the build writes from
// these tables: the register blocks' names and the modes' names, each in
// table order and null past the last, and the words that a mode takes
// ("after:" for a number), joined by blanks; none for a port's mode.
const char* CardsimBlockName(size_t index);
const char* CardsimModeName(size_t index);
void ListCardsimModeWords(const char* mode, char* words, size_t capacity);

// The command of that name, or null.
const CardsimCommand* FindCardsimCommand(const char* name);

// The state file's name, for show's picture; null while unknown.
extern const char* cardsimStatePath;

// Before a run: the context of a complaint starts with the command's name.
void StartCardsimContext(const char* commandName);
// After a run that failed: the context, the command and the words taken
// ("get sb"), and the problem ("index 300 is not in 0-255").
const char* CardsimContext();
const char* CardsimProblem();

#endif  // SIM_CARDSIM_COMMANDS_H_
