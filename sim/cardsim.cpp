// cardsim: looks at and changes the simulated card from outside the
// utility, in the same state file. Its accesses go straight to the state,
// not through the ports: they select no register and leave no trace.
#include <ctype.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "sim/card_model.h"
#include "sim/card_picture.h"
#include "sim/card_state_file.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr int kCardStatus = 1;
constexpr unsigned long kLowestPort = 0x200;  // as the utility's own rule
constexpr unsigned long kHighestPort = 0xFFF0;

const char* statePath = nullptr;

// A whole word as a number in [low, high]: hexadecimal after 0x, else in
// the given base (10 for indices and values, 16 for ports).
bool ParseNumber(const char* text, int base, unsigned long low,
                 unsigned long high, unsigned long* number) {
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text += 2;
  }
  if (*text == '\0') return false;
  for (const char* digit = text; *digit != '\0'; ++digit) {
    const int c = static_cast<unsigned char>(*digit);
    if (base == 16 ? !isxdigit(c) : !isdigit(c)) return false;
  }
  *number = strtoul(text, nullptr, base);  // too long: ULONG_MAX
  return *number >= low && *number <= high;
}

// ---- Registers ----

struct RegisterBlock {
  const char* name;
  uint16_t first, count;
  unsigned long highestValue;
  const char* format;
  uint16_t (*get)(const CardState*, uint16_t);
  void (*set)(CardState*, uint16_t, uint16_t);
};

const RegisterBlock kBlocks[] = {
    {"sb", 0, kCardSbRegisterCount, 0xFF, "%02x\n",
     [](const CardState* c, uint16_t i) -> uint16_t {
       return c->sbRegisters[i];
     },
     [](CardState* c, uint16_t i, uint16_t v) {
       c->sbRegisters[i] = static_cast<uint8_t>(v);
     }},
    {"codec", 0, kCardCodecRegisterCount, 0xFFFF, "%04x\n",
     [](const CardState* c, uint16_t i) -> uint16_t {
       return c->codecRegisters[i];
     },
     [](CardState* c, uint16_t i, uint16_t v) {
       CardWriteCodecRegister(c, i, v);
     }},
    {"tone", kCardToneFirstRegister, kCardToneRegisterCount, 0xFF, "%02x\n",
     [](const CardState* c, uint16_t i) -> uint16_t {
       return c->toneRegisters[i - kCardToneFirstRegister];
     },
     [](CardState* c, uint16_t i, uint16_t v) {
       CardSetToneRegister(c, i, static_cast<uint8_t>(v));
     }},
};

// The block and index that two words name, or null.
const RegisterBlock* FindRegister(char** words, uint16_t* index) {
  for (const RegisterBlock& block : kBlocks) {
    unsigned long number;
    if (strcmp(words[0], block.name) == 0 &&
        ParseNumber(words[1], 10, block.first, block.first + block.count - 1,
                    &number)) {
      *index = static_cast<uint16_t>(number);
      return &block;
    }
  }
  return nullptr;
}

bool Show(CardState* card, char**) {
  PrintCardPicture(stdout, card, statePath);
  return true;
}

bool Get(CardState* card, char** words) {
  uint16_t index;
  const RegisterBlock* block = FindRegister(words, &index);
  if (block == nullptr) return false;
  printf(block->format, block->get(card, index));
  return true;
}

bool Set(CardState* card, char** words) {
  uint16_t index;
  unsigned long value;
  const RegisterBlock* block = FindRegister(words, &index);
  if (block == nullptr ||
      !ParseNumber(words[2], 10, 0, block->highestValue, &value)) {
    return false;
  }
  block->set(card, index, static_cast<uint16_t>(value));
  return true;
}

bool Knob(CardState* card, char** words) {
  unsigned long level;
  if (!ParseNumber(words[0], 10, 0, kCardKnobPositions - 1, &level))
    return false;
  CardSetKnobLevel(card, static_cast<uint16_t>(level));
  return true;
}

// ---- Modes ----

struct ModeWord {
  const char* mode;
  const char* word;
  uint8_t CardState::*field;
  uint8_t value;
};

const ModeWord kModeWords[] = {
    {"sb", "present", &CardState::sbPresent, 1},
    {"sb", "absent", &CardState::sbPresent, 0},
    {"sb-readback", "exact", &CardState::sbReadback, kSbReadbackExact},
    {"sb-readback", "plus17", &CardState::sbReadback, kSbReadbackPlus17},
    {"sb-readback", "minus17", &CardState::sbReadback, kSbReadbackMinus17},
    {"codec-ready", "always", &CardState::codecReady, kCodecReadyAlways},
    {"codec-ready", "never", &CardState::codecReady, kCodecReadyNever},
};

struct ModePort {
  const char* mode;
  uint16_t CardState::*field;
};

const ModePort kModePorts[] = {
    {"sb-base", &CardState::sbBase},
    {"wss-base", &CardState::wssBase},
};

bool Mode(CardState* card, char** words) {
  for (const ModeWord& mode : kModeWords) {
    if (strcmp(words[0], mode.mode) == 0 && strcmp(words[1], mode.word) == 0) {
      card->*mode.field = mode.value;
      return true;
    }
  }
  unsigned long number;
  for (const ModePort& mode : kModePorts) {
    if (strcmp(words[0], mode.mode) == 0 &&
        ParseNumber(words[1], 16, kLowestPort, kHighestPort, &number)) {
      card->*mode.field = static_cast<uint16_t>(number);
      return true;
    }
  }
  const char* kAfter = "after:";
  if (strcmp(words[0], "codec-ready") == 0 &&
      strncmp(words[1], kAfter, 6) == 0 &&
      ParseNumber(words[1] + 6, 10, 1, 0xFFFF, &number)) {
    card->codecReady = kCodecReadyAfter;
    card->codecReadyAfter = static_cast<uint16_t>(number);
    card->codecReadsSinceWrite = 0;
    return true;
  }
  return false;
}

// ---- Trace and reset ----

// The name is kept whole, so that the utility finds it from any directory.
bool Trace(CardState* card, char** words) {
  if (strcmp(words[0], "off") == 0) {
    card->traceFile[0] = '\0';
    return true;
  }
  char cwd[PATH_MAX] = "";
  if (words[0][0] != '/' && getcwd(cwd, sizeof(cwd)) == nullptr) return false;
  char name[kCardTracePathCapacity];
  int length =
      snprintf(name, sizeof(name), "%s%s%s", cwd, cwd[0] ? "/" : "", words[0]);
  if (words[0][0] == '\0' || length <= 0 ||
      length >= static_cast<int>(sizeof(name))) {
    return false;
  }
  memcpy(card->traceFile, name, static_cast<size_t>(length) + 1);
  return true;
}

bool Reset(CardState* card, char**) {
  CardReset(card);
  return true;
}

struct Command {
  const char* name;
  int wordCount;  // the words after the command's name
  bool (*run)(CardState*, char**);
  const char* usage;
};

const Command kCommands[] = {
    {"show", 0, Show, "show"},
    {"get", 2, Get, "get sb|codec|tone INDEX"},
    {"set", 3, Set, "set sb|codec|tone INDEX VALUE"},
    {"knob", 1, Knob, "knob LEVEL (0-7)"},
    {"mode", 2, Mode,
     "mode sb present|absent | sb-readback exact|plus17|minus17 | "
     "codec-ready always|never|after:N | sb-base PORT | wss-base PORT"},
    {"trace", 1, Trace, "trace FILE|off"},
    {"reset", 0, Reset, "reset"},
};

int Usage(const Command* command) {
  for (const Command& each : kCommands) {
    if (command == nullptr || command == &each) {
      fprintf(stderr, "usage: cardsim [--card FILE] %s\n", each.usage);
    }
  }
  return kUsageStatus;
}

}  // namespace

int main(int argc, char** argv) {
  static char defaultPath[PATH_MAX];
  int first = 1;
  if (argc > 2 && strcmp(argv[1], "--card") == 0) {
    statePath = argv[2];
    first = 3;
  } else if (DefaultCardStatePath(defaultPath, sizeof(defaultPath))) {
    statePath = defaultPath;
  } else {
    fprintf(stderr, "cardsim: cannot find the card's state file; use --card\n");
    return kCardStatus;
  }
  if (first >= argc) return Usage(nullptr);
  const Command* command = nullptr;
  for (const Command& each : kCommands) {
    if (strcmp(argv[first], each.name) == 0) command = &each;
  }
  if (command == nullptr) return Usage(nullptr);
  if (argc - first - 1 != command->wordCount) return Usage(command);
  static char error[PATH_MAX + 128];
  CardState* card = OpenCardState(statePath, error, sizeof(error));
  if (card == nullptr) {
    fprintf(stderr, "cardsim: %s\n", error);
    return kCardStatus;
  }
  return command->run(card, argv + first + 1) ? 0 : Usage(command);
}
