// The command line. The words are joined and upper-cased, and each option is
// found as a substring, so /auto, X/AUTOX and /AUTOMATIC all count.
#include "driver/options.h"

#include "base/clib.h"
#include "base/text_helpers.h"
#include "hw/ports.h"
#include "settings/mixer_settings.h"

char commandLine[kCommandLineCapacity];
uint16_t autoMode;
uint16_t debugMode;

namespace {

constexpr const char* kHelpLines[] = {
    "\n\r",
    "  Available options for the mixer utility:\n\r",
    "\n\r",
    "    /HELP    For help.\n\r",
    "    /AUTO    For setting the volume.\n\r",
    "    /SB:nnn  To specify the SB  base port, default is 220h.\n\r",
    "    /WSS:nnn To specify the WSS base port.\n\r",
    "\n\r",
};

// Appends one character while there is room; a longer list is cut there.
void AppendChar(uint16_t* length, char c) {
  if (*length + 1 >= kCommandLineCapacity) return;
  commandLine[(*length)++] = c;
  commandLine[*length] = '\0';
}

// Each word is followed by one blank, the last one too.
void JoinWords(int argc, char** argv) {
  uint16_t length = 0;
  commandLine[0] = '\0';
  for (int i = 1; i < argc; ++i) {
    for (const char* c = argv[i]; *c != '\0'; ++c) AppendChar(&length, *c);
    AppendChar(&length, ' ');
  }
  FoldToUpperCase(commandLine);
}

// The port number stands one character behind the option's name (normally
// a colon). A line cut right behind the name holds no number.
void TakePort(const char* option, uint16_t* port) {
  const char* match = FindText(commandLine, option);
  if (match == nullptr) return;
  uint16_t nameLength = TextLength(option);
  if (match[nameLength] == '\0') return;
  AcceptPortNumber(match + nameLength + 1, port);
}

}  // namespace

uint16_t ReadOptions(int argc, char** argv) {
  JoinWords(argc, argv);
  if (FindText(commandLine, "/AUTO") != nullptr) autoMode = 1;
  if (FindText(commandLine, "/DEBUG") != nullptr) debugMode = 1;
  if (FindText(commandLine, "/?") != nullptr) return 1;
  if (FindText(commandLine, "/HELP") != nullptr) return 1;
  return 0;
}

void ReadPortOptions() {
  TakePort("/SB", &SBAddr);
  TakePort("/WSS", &settings.SSAddr);
}

uint16_t AcceptPortNumber(const char* text, uint16_t* port) {
  uint32_t number = ParseHexNumber(text);
  if (number < kLowestCardPort) return 0;
  *port = static_cast<uint16_t>(number);
  return 1;
}

void PrintHelp() {
  for (const char* line : kHelpLines) PrintText(line);
}
