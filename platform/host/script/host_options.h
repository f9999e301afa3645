// The Linux program's own words: those that begin with "--", and -h. They
// are taken out of the command line before the DOS-style options see it.
#ifndef PLATFORM_HOST_SCRIPT_HOST_OPTIONS_H_
#define PLATFORM_HOST_SCRIPT_HOST_OPTIONS_H_

#include <stddef.h>

enum class PortBackEnd { kSimulatedCard, kIo };
enum class HostAction { kRun, kHelp, kVersion, kPreparePorts, kBadOption };
// A script's way, in place of /AUTO and the menu: --set, --get, --show or
// --check.
enum class ScriptWay { kNone, kSet, kGet, kShow, kCheck };

// Room for the line that lists every settings key.
constexpr size_t kHostErrorCapacity = 1024;
constexpr int kScriptWordCapacity = 128;

struct HostOptions {
  PortBackEnd ports;
  const char* traceFile;   // null: no trace of our own
  const char* configFile;  // null: the default settings file
  HostAction action;
  char error[kHostErrorCapacity];  // the line for kBadOption
  ScriptWay script;
  // What follows "--set=" or "--get=" in each such word, in order; each
  // was checked when it was taken.
  const char* scriptWords[kScriptWordCapacity];
  int scriptWordCount;
};

// Reads the host's words out of argv[1..], closes the others up behind
// argv[0] and gives their new count. The first unknown word or bad value
// makes the action kBadOption, with its line in error.
int TakeHostOptions(int argc, char** argv, PortBackEnd defaultPorts,
                    HostOptions* options);
// The host's words as a shell completes them, each behind a blank:
// "--ports=" for a word that takes a value, "--help" for one that does not.
void ListHostWords(char* list, size_t capacity);
// The usage text of --help.
const char* HostUsage();

#endif  // PLATFORM_HOST_SCRIPT_HOST_OPTIONS_H_
