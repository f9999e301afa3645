// 27brt40t-cardsim: looks at and changes the simulated card from outside the
// utility, in the same state file.
//
// Every command runs first on a scratch card, with its output off, so that
// a bad command line is refused before the state file is opened (or made).
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "build_config.h"
#include "hw/codec_regs.h"
#include "hw/sb_mixer_regs.h"
#include "hw/tone_chip_regs.h"
#include "platform/host/process/host_lines.h"
#include "platform/host/process/standard_descriptors.h"
#include "sim/card_model.h"
#include "sim/card_state_file.h"
#include "sim/cardsim_commands.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr int kCardStatus = 1;

void PrintHelp() {
  printf(
      "usage: 27brt40t-cardsim [--card FILE] COMMAND\n"
      "       27brt40t-cardsim --help | --version\n"
      "Looks at and changes the simulated card.\n\nCommands:\n");
  for (size_t i = 0; i < kCardsimCommandCount; ++i) {
    const CardsimCommand& each = kCardsimCommands[i];
    printf("  %-33s %s\n", each.usage, each.about);
  }
  printf("\nModes:\n");
  for (size_t i = 0; i < kCardsimModeHelpCount; ++i) {
    const CardsimHelpRow& each = kCardsimModeHelp[i];
    printf("  %-33s %s\n", each.words, each.about);
  }
  printf(
      "\nINDEX and VALUE are decimal or 0x hex: sb 0-%u, codec 0-%u, "
      "tone %u-%u.\n"
      "State file: %s\n"
      "Exit status: 0 done, 1 unusable state file or unwritten output, "
      "2 bad command line.\n",
      kSbMixerRegisterCount - 1u, kCodecRegisterCount - 1u,
      unsigned{kToneFirstRegister},
      kToneFirstRegister + kToneRegisterCount - 1u,
      cardsimStatePath != nullptr ? cardsimStatePath
                                  : "unknown, give --card FILE");
}

// One line on standard error, then the status for a bad command line. The
// words and names in it are shown with the bytes that a terminal would act
// on escaped.
__attribute__((format(printf, 1, 2))) int Refuse(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  char text[2 * PATH_MAX];
  vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  static char shown[8 * PATH_MAX];
  EscapeUnprintable(text, shown, sizeof shown);
  fprintf(stderr, "27brt40t-cardsim: %s\n", shown);
  return kUsageStatus;
}

// Status 1 when the output did not all reach its file (a full disk).
int OutputStatus() {
  return fflush(stdout) == 0 && !ferror(stdout) ? 0 : kCardStatus;
}

}  // namespace

int main(int argc, char** argv) {
  OpenStandardDescriptors();
  static char defaultPath[PATH_MAX];
  int first = 1;
  if (argc > 1 && strcmp(argv[1], "--card") == 0) {
    if (argc == 2) return Refuse("--card needs a FILE");
    cardsimStatePath = argv[2];
    first = 3;
  } else if (DefaultCardStatePath(defaultPath, sizeof(defaultPath))) {
    cardsimStatePath = defaultPath;
  }
  if (first < argc &&
      (strcmp(argv[first], "--help") == 0 || strcmp(argv[first], "-h") == 0)) {
    PrintHelp();
    return OutputStatus();
  }
  if (first < argc && strcmp(argv[first], "--version") == 0) {
    printf("27brt40t-cardsim %s (build %s)\n", kProgramVersion, kBuildVersion);
    return OutputStatus();
  }
  if (first >= argc) return Refuse("no command (see 27brt40t-cardsim --help)");
  const CardsimCommand* command = FindCardsimCommand(argv[first]);
  if (command == nullptr)
    return Refuse("'%s' is no command (see 27brt40t-cardsim --help)",
                  argv[first]);
  StartCardsimContext(command->name);
  char** words = argv + first + 1;
  if (argc - first - 1 != command->wordCount) {
    return Refuse("%s: wrong number of words; usage: 27brt40t-cardsim %s",
                  command->name, command->usage);
  }
  static CardState scratch;
  CardReset(&scratch);
  if (!command->run(&scratch, words, nullptr))
    return Refuse("%s: %s", CardsimContext(), CardsimProblem());
  if (cardsimStatePath == nullptr) {
    fprintf(
        stderr,
        "27brt40t-cardsim: cannot find the card's state file; use --card\n");
    return kCardStatus;
  }
  static char error[PATH_MAX + 128];
  if (cardsimStatePath == defaultPath &&
      !MakeDefaultCardFolder(error, sizeof(error))) {
    fprintf(stderr, "27brt40t-cardsim: %s\n", error);
    return kCardStatus;
  }
  CardState* card = OpenCardState(cardsimStatePath, error, sizeof(error));
  if (card == nullptr) {
    Refuse("%s", error);
    return kCardStatus;
  }
  command->run(card, words, stdout);  // tried above: it cannot fail now
  return OutputStatus();
}
