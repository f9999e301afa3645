// The commands of cardsim. Their accesses go straight to the card's state,
// not through the ports: they select no register and leave no trace.
#include "sim/cardsim_commands.h"

#include <ctype.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "hw/ports.h"
#include "sim/card_model.h"
#include "sim/card_picture.h"

// Turns the words of one cardsim command line into reads or changes of a CardState. A table ties
// each command's name to a handler, and the handlers share one signature, so the caller can run
// the same one on a scratch card and then on the real one. A handler checks its words before it
// writes to the card, so a failed run leaves the card as it was. Complaints gather in two static
// buffers: StartCardsimContext must come before the run, because the handlers only append to the
// context.
const char* cardsimStatePath = nullptr;

namespace {

// The help row for the port modes spells this limit out as fff0, so the two must change together.
constexpr unsigned long kHighestPort = 0xFFF0;

// What was wrong with the command line: "get sb" and "index 300 is not in
// 0-255" give "cardsim: get sb: index 300 is not in 0-255".
char context[64];
char problem[PATH_MAX + 128];

// Returns false so that a handler can complain and give up in one statement. Text beyond the
// buffer is cut.
__attribute__((format(printf, 1, 2))) bool Fail(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(problem, sizeof(problem), format, arguments);
  va_end(arguments);
  return false;
}

// Cuts a long word rather than overrun: the text in context stays shorter than the buffer, so the
// room left is at least one byte.
void AddContext(const char* word) {
  const size_t used = strlen(context);
  snprintf(context + used, sizeof(context) - used, " %s", word);
}

// A whole word as a number in [low, high]: hexadecimal after 0x, else in
// the given base (10 for indices and values, 16 for ports). what names the
// number in the complaint.
bool TakeNumber(const char* what, const char* word, int base, unsigned long low,
                unsigned long high, unsigned long* number) {
  const char* text = word;
  int digitsBase = base;
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    digitsBase = 16;
    text += 2;
  }
  // strtoul alone would take leading blanks, a sign or trailing letters, so each character is
  // checked first. An empty word and a bare "0x" fail here, and "010" is ten, not octal.
  bool digits = *text != '\0';
  for (const char* digit = text; *digit != '\0'; ++digit) {
    // The character tests are undefined for negative values, which a plain char above 0x7F can be.
    const int c = static_cast<unsigned char>(*digit);
    if (digitsBase == 16 ? !isxdigit(c) : !isdigit(c)) digits = false;
  }
  if (!digits) return Fail("%s '%s' is not a number", what, word);
  *number = strtoul(text, nullptr, digitsBase);  // too long: ULONG_MAX
  // The number is stored even when it is out of range, so callers use it only after true. The
  // complaint shows the limits in the caller's base, not the word's: index 0x12c is "not in
  // 0-255".
  if (*number >= low && *number <= high) return true;
  return Fail(
      base == 16 ? "%s %s is not in %lx-%lx" : "%s %s is not in %lu-%lu", what,
      word, low, high);
}

// ---- Registers ----

struct RegisterBlock {
  const char* name;
  // Indices run from first to first + count - 1, as the user writes them; get and set take that
  // same index.
  uint16_t first, count;
  // Must fit in 16 bits, since Set narrows the checked value to uint16_t.
  unsigned long highestValue;
  const char* format;
  uint16_t (*get)(const CardState*, uint16_t);
  void (*set)(CardState*, uint16_t, uint16_t);
};

const RegisterBlock kBlocks[] = {
    {"sb", 0, kSbMixerRegisterCount, 0xFF, "%02x\n",
     [](const CardState* c, uint16_t i) -> uint16_t {
       return c->sbRegisters[i];
     },
     [](CardState* c, uint16_t i, uint16_t v) {
       c->sbRegisters[i] = static_cast<uint8_t>(v);
     }},
    {"codec", 0, kCodecRegisterCount, 0xFFFF, "%04x\n",
     [](const CardState* c, uint16_t i) -> uint16_t {
       return c->codecRegisters[i];
     },
     [](CardState* c, uint16_t i, uint16_t v) {
       CardWriteCodecRegister(c, i, v);
     }},
    {"tone", kToneFirstRegister, kToneRegisterCount, 0xFF, "%02x\n",
     [](const CardState* c, uint16_t i) -> uint16_t {
       // The user's index starts at kToneFirstRegister but the array at 0. FindRegister has
       // already refused anything lower, so the subtraction cannot go below zero.
       return c->toneRegisters[i - kToneFirstRegister];
     },
     [](CardState* c, uint16_t i, uint16_t v) {
       CardSetToneRegister(c, i, static_cast<uint8_t>(v));
     }},
};

// The block and index that two words name, or null.
const RegisterBlock* FindRegister(char** words, uint16_t* index) {
  // Reads words[0] and words[1] unchecked, relying on the command's wordCount. The index is set
  // only when a block is returned.
  for (const RegisterBlock& block : kBlocks) {
    if (strcmp(words[0], block.name) != 0) continue;
    AddContext(block.name);
    unsigned long number;
    if (!TakeNumber("index", words[1], 10, block.first,
                    block.first + block.count - 1, &number)) {
      return nullptr;
    }
    *index = static_cast<uint16_t>(number);
    return &block;
  }
  Fail("'%s' is no register block (sb, codec or tone)", words[0]);
  return nullptr;
}

bool Show(CardState* card, char**, FILE* out) {
  if (out != nullptr) PrintCardPicture(out, card, cardsimStatePath);
  return true;
}

bool Get(CardState* card, char** words, FILE* out) {
  uint16_t index;
  const RegisterBlock* block = FindRegister(words, &index);
  if (block == nullptr) return false;
  // The words are checked before this point, so the scratch run without output finds the same
  // mistakes as the real one.
  if (out != nullptr) fprintf(out, block->format, block->get(card, index));
  return true;
}

bool Set(CardState* card, char** words, FILE*) {
  uint16_t index;
  unsigned long value;
  const RegisterBlock* block = FindRegister(words, &index);
  // The block comes first because it sets the value's limit: 300 is refused for sb, whose highest
  // is 255, but accepted for codec.
  if (block == nullptr ||
      !TakeNumber("value", words[2], 10, 0, block->highestValue, &value)) {
    return false;
  }
  block->set(card, index, static_cast<uint16_t>(value));
  return true;
}

bool Knob(CardState* card, char** words, FILE*) {
  unsigned long level;
  // The command table's help text gives this range as 0-7 and does not follow the constant.
  if (!TakeNumber("level", words[0], 10, 0, kHwVolumeQuietest, &level))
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

// Rows of one mode must stay together: CardsimModeName takes a change from the row before as the
// start of a new mode.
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

// The mode that also takes a count of reads, after:N.
constexpr char kCountedMode[] = "codec-ready";
constexpr char kAfter[] = "after:";
// Leaves out the terminating zero, so that strncmp compares just the prefix and adding the length
// lands on the first digit.
constexpr size_t kAfterLength = sizeof(kAfter) - 1;

// A word of the mode's own list; false, with the list named, for another.
bool TakeModeWord(CardState* card, const char* mode, const char* word) {
  // Room for four choices in the complaint; a mode with more would still accept them but not list
  // them.
  const char* choices[4];
  size_t count = 0;
  for (const ModeWord& each : kModeWords) {
    if (strcmp(mode, each.mode) != 0) continue;
    if (strcmp(word, each.word) == 0) {
      card->*each.field = each.value;
      return true;
    }
    if (count < 4) choices[count++] = each.word;
  }
  if (strcmp(mode, kCountedMode) == 0 && count < 4)
    choices[count++] = "after:N";
  char list[128] = "";
  for (size_t i = 0; i < count; ++i) {
    const size_t used = strlen(list);
    // Joins the choices as a phrase: "present or absent", or "always, never or after:N".
    snprintf(list + used, sizeof(list) - used, "%s%s",
             i == 0          ? ""
             : i + 1 < count ? ", "
                             : " or ",
             choices[i]);
  }
  return Fail("'%s' is not %s", word, list);
}

bool Mode(CardState* card, char** words, FILE*) {
  const char* mode = words[0];
  const char* word = words[1];
  unsigned long number;
  for (const ModePort& each : kModePorts) {
    if (strcmp(mode, each.mode) != 0) continue;
    AddContext(mode);
    if (!TakeNumber("port", word, 16, kLowestCardPort, kHighestPort, &number))
      return false;
    card->*each.field = static_cast<uint16_t>(number);
    return true;
  }
  // Tried before the word table, which has no row for a counted word. A bare "after:" also comes
  // here and is refused as no number.
  if (strcmp(mode, kCountedMode) == 0 &&
      strncmp(word, kAfter, kAfterLength) == 0) {
    AddContext(mode);
    AddContext(word);
    if (!TakeNumber("N", word + kAfterLength, 10, 1, 0xFFFF, &number))
      return false;
    card->codecReady = kCodecReadyAfter;
    card->codecReadyAfter = static_cast<uint16_t>(number);
    // Starts the count afresh, so reads made before this command do not count towards N.
    card->codecReadsSinceWrite = 0;
    return true;
  }
  // This loop only finds out whether the mode exists; TakeModeWord goes through the table again
  // for the word.
  for (const ModeWord& each : kModeWords) {
    if (strcmp(mode, each.mode) != 0) continue;
    AddContext(mode);
    return TakeModeWord(card, mode, word);
  }
  return Fail(
      "'%s' is no mode (sb, sb-readback, codec-ready, sb-base or wss-base)",
      mode);
}

// ---- Trace and reset ----

// The name is kept whole, so that the utility finds it from any directory.
bool Trace(CardState* card, char** words, FILE*) {
  // An empty name in the card means no trace. A file really called off can be given as ./off.
  if (strcmp(words[0], "off") == 0) {
    card->traceFile[0] = '\0';
    return true;
  }
  if (words[0][0] == '\0') return Fail("the file name is empty");
  // Stays empty for an absolute name, which is then joined without a slash. In /tmp, "t.log"
  // becomes "/tmp/t.log".
  char cwd[PATH_MAX] = "";
  if (words[0][0] != '/' && getcwd(cwd, sizeof(cwd)) == nullptr)
    return Fail("the current directory is unknown");
  char name[kCardTracePathCapacity];
  int length =
      snprintf(name, sizeof(name), "%s%s%s", cwd, cwd[0] ? "/" : "", words[0]);
  // snprintf returns the length it needed, so a result of the buffer's size or more means the name
  // was cut. The card keeps its earlier name then.
  if (length <= 0 || length >= static_cast<int>(sizeof(name))) {
    return Fail("the full file name is longer than %u characters",
                static_cast<unsigned>(sizeof(name) - 1));
  }
  memcpy(card->traceFile, name, static_cast<size_t>(length) + 1);
  return true;
}

bool Reset(CardState* card, char**, FILE*) {
  CardReset(card);
  return true;
}

}  // namespace

// The caller compares wordCount with the command line before run, and the handlers index their
// words without checking again.
const CardsimCommand kCardsimCommands[] = {
    {"show", 0, Show, "show", "a picture of the whole card"},
    {"get", 2, Get, "get sb|codec|tone INDEX", "one register, in hex"},
    {"set", 3, Set, "set sb|codec|tone INDEX VALUE", "writes one register"},
    {"knob", 1, Knob, "knob LEVEL", "turns the volume control to level 0-7"},
    {"mode", 2, Mode, "mode MODE SETTING", "a mode of the card, below"},
    {"trace", 1, Trace, "trace FILE|off", "starts or stops the port trace"},
    {"reset", 0, Reset, "reset", "the power-on state, default modes"},
};

const size_t kCardsimCommandCount =
    sizeof(kCardsimCommands) / sizeof(kCardsimCommands[0]);

// Written by hand, not drawn from the mode tables: a new mode or word needs its text here too.
const CardsimHelpRow kCardsimModeHelp[] = {
    {"sb present|absent", "the mixer answers or not"},
    {"sb-readback exact|plus17|minus17", "how index 0x04 reads back"},
    {"codec-ready always|never|after:N", "the codec's ready flag, N 1-65535"},
    {"sb-base PORT, wss-base PORT", "move the blocks, PORT hex 200-fff0"},
};

const size_t kCardsimModeHelpCount =
    sizeof(kCardsimModeHelp) / sizeof(kCardsimModeHelp[0]);

const char* CardsimBlockName(size_t index) {
  return index < sizeof(kBlocks) / sizeof(kBlocks[0]) ? kBlocks[index].name
                                                      : nullptr;
}

// The word modes, each once, then the port modes.
const char* CardsimModeName(size_t index) {
  for (size_t i = 0; i < sizeof(kModeWords) / sizeof(kModeWords[0]); ++i) {
    bool first = i == 0 || strcmp(kModeWords[i].mode, kModeWords[i - 1].mode);
    // Only the first row of a mode counts down. Index 3 passes sb, sb-readback and codec-ready,
    // reaches 0 and so names the first port mode, sb-base.
    if (first && index-- == 0) return kModeWords[i].mode;
  }
  return index < sizeof(kModePorts) / sizeof(kModePorts[0])
             ? kModePorts[index].mode
             : nullptr;
}

void ListCardsimModeWords(const char* mode, char* words, size_t capacity) {
  size_t used = 0;
  words[0] = '\0';
  for (const ModeWord& each : kModeWords) {
    // used adds up the lengths needed, so it can pass capacity once the text is cut. Stopping
    // there keeps capacity - used from wrapping round to a huge size.
    if (strcmp(mode, each.mode) != 0 || used >= capacity) continue;
    used += snprintf(words + used, capacity - used, "%s%s", used ? " " : "",
                     each.word);
  }
  if (strcmp(mode, kCountedMode) == 0 && used < capacity)
    snprintf(words + used, capacity - used, " %s", kAfter);
}

const CardsimCommand* FindCardsimCommand(const char* name) {
  for (const CardsimCommand& each : kCardsimCommands) {
    if (strcmp(name, each.name) == 0) return &each;
  }
  return nullptr;
}

void StartCardsimContext(const char* commandName) {
  snprintf(context, sizeof(context), "%s", commandName);
}

const char* CardsimContext() {
  return context;
}

// Not cleared by a run that succeeds, so it means something only after one that returned false.
const char* CardsimProblem() {
  return problem;
}
