// The host options: one row per word, read by one loop. A row with a value
// takes "name=value"; one without takes the word alone.
#include "platform/host/script/host_options.h"

#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "platform/host/process/host_lines.h"
#include "platform/host/script/setting_words.h"

namespace {

// One row of the table that drives both parsing and the help lines. TakeWord finds the row by
// name, compares takesValue with whether the word carried an "=", and only then calls take. A take
// that refuses returns false. It may first set kBadOption and write its own error line; otherwise
// TakeWord builds one from forms.
struct HostWord {
  const char* name;
  bool takesValue;
  const char* forms;  // what the word accepts, for the error line
  // Gets "" rather than null when the word has no value, so a row's function may read value
  // without a check.
  bool (*take)(HostOptions* options, const char* value);
};

// A file name must be there and fit the system's paths.
bool FileValue(const char* value) {
  // The length must stay below PATH_MAX, not equal to it, because that limit counts the closing
  // null. Whether the file exists is not looked at here.
  return value[0] != '\0' && strlen(value) < PATH_MAX;
}

// Indexed by the number of a ScriptWay, so the order must follow that enum; the empty first entry
// stands for kNone.
const char* const kScriptWayWords[] = {"", "--set", "--get", "--show",
                                       "--check"};

// One word of a script's way; the three ways do not mix. Each value is
// checked now, so that a bad one stops the run before anything is touched.
bool TakeScriptWord(HostOptions* o, ScriptWay way, const char* value) {
  // The first script word fixes the way, and the same way may come again: "--set=Bass=8
  // --set=SSAddr=530" passes, while "--set=Bass=8 --get=Bass" is refused here.
  if (o->script != ScriptWay::kNone && o->script != way) {
    FormatHostLine(o->error, sizeof(o->error),
                   "%s does not go with %s; use one of --set, --get, --show "
                   "and --check",
                   kScriptWayWords[static_cast<int>(way)],
                   kScriptWayWords[static_cast<int>(o->script)]);
    // Setting the action here, besides returning false, is what makes TakeWord keep this line
    // instead of writing its general one.
    o->action = HostAction::kBadOption;
    return false;
  }
  o->script = way;
  // These two ways store no word, so scriptWordCount stays 0 and the loop in RunScriptWay that
  // prints single values has nothing to add after --show.
  if (way == ScriptWay::kShow || way == ScriptWay::kCheck) return true;
  // Only the check counts here: the parsed word is dropped and the raw text kept. SetSettings
  // parses that text again once the settings are loaded.
  SettingWord word;
  bool taken = true;
  if (way == ScriptWay::kSet) {
    taken = ReadSettingWord(value, &word, o->error, sizeof(o->error));
  } else if (FindSettingKey(value, strlen(value)) == nullptr) {
    // A quarter of the error line, 256 bytes, so that a very long key is cut here and cannot crowd
    // out the rest of the message.
    char option[kHostErrorCapacity / 4];
    snprintf(option, sizeof(option), "--get=%s", value);
    DescribeUnknownKey(option, value, strlen(value), o->error,
                       sizeof(o->error));
    taken = false;
  }
  // Tested after the value itself, so a bad word reports its own fault even when the list is full.
  // Words 1 to 128 are stored; a good 129th is refused.
  if (taken && o->scriptWordCount >= kScriptWordCapacity) {
    FormatHostLine(o->error, sizeof(o->error), "more than %d words of %s",
                   kScriptWordCapacity, kScriptWayWords[static_cast<int>(way)]);
    taken = false;
  }
  if (!taken) {
    o->action = HostAction::kBadOption;
    return false;
  }
  // A pointer into the argv string, not a copy. It stays good when TakeHostOptions closes up argv,
  // since that moves the pointers and not the characters.
  o->scriptWords[o->scriptWordCount++] = value;
  return true;
}

// The row order sets the order of the completion list and of the unknown-option line. For --ports,
// --trace and --config a repeated word overwrites the earlier value, so the last one counts.
const HostWord kHostWords[] = {
    {"--ports", true, "--ports=sim|io",
     [](HostOptions* o, const char* value) {
       if (strcmp(value, "sim") == 0) {
         o->ports = PortBackEnd::kSimulatedCard;
       } else if (strcmp(value, "io") == 0) {
         o->ports = PortBackEnd::kIo;
       } else {
         // No action is set, so TakeWord writes the line: "--ports=SIM" gives "bad option
         // --ports=SIM; use --ports=sim|io". The comparison minds the case.
         return false;
       }
       return true;
     }},
    {"--trace", true, "--trace=FILE",
     [](HostOptions* o, const char* value) {
       o->traceFile = value;
       return FileValue(value);
     }},
    {"--config", true, "--config=FILE",
     [](HostOptions* o, const char* value) {
       o->configFile = value;
       return FileValue(value);
     }},
    {"--set", true, "--set=KEY=VALUE",
     [](HostOptions* o, const char* value) {
       return TakeScriptWord(o, ScriptWay::kSet, value);
     }},
    {"--get", true, "--get=KEY",
     [](HostOptions* o, const char* value) {
       return TakeScriptWord(o, ScriptWay::kGet, value);
     }},
    {"--show", false, "--show",
     [](HostOptions* o, const char* value) {
       return TakeScriptWord(o, ScriptWay::kShow, value);
     }},
    {"--check", false, "--check",
     [](HostOptions* o, const char* value) {
       return TakeScriptWord(o, ScriptWay::kCheck, value);
     }},
    {"--prepare-ports", false, "--prepare-ports",
     [](HostOptions* o, const char*) {
       // The words that set an action overwrite one another, so "--help --version" ends as
       // kVersion. Only kBadOption stays, because TakeWord then takes no further word.
       o->action = HostAction::kPreparePorts;
       return true;
     }},
    {"--help", false, "--help",
     [](HostOptions* o, const char*) {
       o->action = HostAction::kHelp;
       return true;
     }},
    {"-h", false, "-h",
     [](HostOptions* o, const char*) {
       o->action = HostAction::kHelp;
       return true;
     }},
    {"--version", false, "--version",
     [](HostOptions* o, const char*) {
       o->action = HostAction::kVersion;
       return true;
     }},
};

// Anything with two dashes counts, known or not, so a mistyped "--shwo" is refused by TakeWord and
// does not slip through to the DOS-style options. "-h" must match whole.
bool IsHostWord(const char* word) {
  return strncmp(word, "--", 2) == 0 || strcmp(word, "-h") == 0;
}

// The row that word names, and where its value starts (null: none given).
const HostWord* FindRow(const char* word, const char** value) {
  for (const HostWord& row : kHostWords) {
    size_t length = strlen(row.name);
    // A matching start is not enough; the character after it decides. "--setx=1" begins with
    // "--set" but goes on with "x", so the search moves to the next row. The match also proves
    // that word is at least length long, so word[length] can be read.
    if (strncmp(word, row.name, length) != 0) continue;
    if (word[length] == '\0') {
      *value = nullptr;
      return &row;
    }
    // The value starts after the first "=", so "--set=Bass=8" gives "Bass=8". "--trace=" gives an
    // empty string, not null, and is left for FileValue to refuse.
    if (word[length] == '=') {
      *value = word + length + 1;
      return &row;
    }
  }
  return nullptr;
}

// A line cut for length still ends the line.
__attribute__((format(printf, 2, 3))) void Refuse(HostOptions* options,
                                                  const char* format, ...) {
  options->action = HostAction::kBadOption;
  va_list args;
  va_start(args, format);
  FormatHostLineList(options->error, sizeof(options->error), format, args);
  va_end(args);
}

void TakeWord(HostOptions* options, const char* word) {
  // The first error wins: later words neither replace its line nor change the options.
  if (options->action == HostAction::kBadOption) return;
  const char* value = nullptr;
  const HostWord* row = FindRow(word, &value);
  if (row == nullptr) {
    char all[256] = "";
    for (const HostWord& each : kHostWords) {
      // strncat's limit leaves out the closing null, hence the "- 1". A list that outgrows the
      // buffer is cut short, not written past its end.
      strncat(all, " ", sizeof(all) - strlen(all) - 1);
      strncat(all, each.forms, sizeof(all) - strlen(all) - 1);
    }
    Refuse(options, "unknown option %s; the host options are:%s", word, all);
    return;
  }
  // True when both sides agree. "--get" lacks its value and "--show=1" has one too many; both are
  // refused before take runs, so they leave the script way unset.
  bool formRight = row->takesValue == (value != nullptr);
  if (!formRight || !row->take(options, value != nullptr ? value : "")) {
    // A word that said what was wrong keeps its own line.
    if (options->action != HostAction::kBadOption) {
      Refuse(options, "bad option %s; use %s", word, row->forms);
    }
  }
}

}  // namespace

// Sets every field that a later reader relies on, then compacts argv in place. With "27brt40t
// --set=Bass=8 /DEBUG" it stores "Bass=8", moves "/DEBUG" to argv[1], puts null in argv[2] and
// returns 2.
int TakeHostOptions(int argc, char** argv, PortBackEnd defaultPorts,
                    HostOptions* options) {
  options->ports = defaultPorts;
  options->traceFile = nullptr;
  options->configFile = nullptr;
  options->action = HostAction::kRun;
  options->error[0] = '\0';
  options->script = ScriptWay::kNone;
  options->scriptWordCount = 0;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (IsHostWord(argv[i])) {
      // Host words are dropped from argv even after an error, so the DOS-style options never meet
      // one.
      TakeWord(options, argv[i]);
    } else {
      // kept never passes i, so no word is overwritten before it has been read.
      argv[kept++] = argv[i];
    }
  }
  if (kept < argc) argv[kept] = nullptr;
  return kept;
}

// Needs a capacity of at least 1, as the closing null is written first. Names must hold no blank,
// because the completion tool splits the list at blanks.
void ListHostWords(char* list, size_t capacity) {
  size_t used = 0;
  list[0] = '\0';
  for (const HostWord& row : kHostWords) {
    int added = snprintf(list + used, capacity - used, " %s%s", row.name,
                         row.takesValue ? "=" : "");
    // snprintf returns the length it wanted, so a sum that reaches capacity means this word was
    // cut. Stopping here keeps used below capacity, and capacity - used cannot wrap round.
    if (added < 0 || used + static_cast<size_t>(added) >= capacity) return;
    used += static_cast<size_t>(added);
  }
}

// The text is a printf format, not finished text. It has five %s, in this order: the default
// ports, the folder of dosmixer.cfg, that of the card file, that of ports.lock and that of
// ioports. Whoever prints it must pass five strings to match, and a plain percent sign added to
// the text has to be doubled.
const char* HostUsage() {
  return "Usage: 27brt40t [HOST OPTION]... [/AUTO] [/DEBUG] [/SB:nnn] "
         "[/WSS:nnn]\n"
         "       27brt40t /HELP\n"
         "Sets the mixer of the Quillon Brimtone 80QR sound card from the "
         "saved\n"
         "settings (/AUTO), or edits and saves them in a menu.\n"
         "\n"
         "Options (any case, anywhere in the words):\n"
         "  /AUTO      write the saved settings to the card and end; no menu\n"
         "  /DEBUG     print a note and the card's registers after writing "
         "them\n"
         "  /SB:nnn    the Sound Blaster base port, hexadecimal (default 220)\n"
         "  /WSS:nnn   the codec (WSS) base port, hexadecimal; 530 on the\n"
         "             simulated card\n"
         "  /HELP, /?  the short help\n"
         "\n"
         "Host options:\n"
         "  --ports=sim|io  the simulated card, or the real ports (needs root "
         "or\n"
         "                  cap_sys_rawio); this build's default is %s\n"
         "  --trace=FILE    append every port access to FILE\n"
         "  --config=FILE   read and save the settings in FILE; /AUTO, --get,\n"
         "                  --show and --check end with status 1 when FILE\n"
         "                  cannot be read, the menu and --set start on the\n"
         "                  defaults and create FILE\n"
         "  --set=KEY=VALUE set one setting, save the settings and write them\n"
         "                  to the card, as S does; no menu (repeatable)\n"
         "  --get=KEY       print one setting's value as the file holds it\n"
         "  --show          print the settings as S would save them now\n"
         "  --check         compare the card with what /AUTO would leave on "
         "it:\n"
         "                  a line for each register that differs (the tone\n"
         "                  chip answers nothing and is left unchecked)\n"
         "  --prepare-ports as root: make the real ports' lock and root's view "
         "of\n"
         "                  the kernel's port owners for this boot, which a "
         "run\n"
         "                  with cap_sys_rawio alone needs (a unit does it at "
         "boot)\n"
         "  -h, --help      this text\n"
         "  --version       the program's version\n"
         "\n"
         "From a script:\n"
         "  KEY is a key of dosmixer.cfg, in any case. VALUE is what the "
         "menu takes\n"
         "  for that setting (Bass 0 to 12, a balance 0 left to 16 right), "
         "or a\n"
         "  step +N or -N from the saved value that stops at the range's "
         "ends.\n"
         "  Only the values asked for go to standard output; errors and "
         "notes\n"
         "  (a setting that cannot reach the card) go to standard error.\n"
         "    27brt40t --set=WaveVolume=6 --set=MasterVolume=5\n"
         "    27brt40t --get=MasterVolume\n"
         "    27brt40t --set=MasterVolume=+1\n"
         "    27brt40t --set=SSAddr=530 --set=xcToneCircuit=1 --set=Bass=8\n"
         "    27brt40t --check || 27brt40t /AUTO\n"
         "\n"
         "Files:\n"
         "  dosmixer.cfg    the settings, in %s\n"
         "  27brt40t.card   the simulated card, in %s\n"
         "  system.ini      in the current folder: the WSS port, when the\n"
         "                  settings have none (only a file of yours or "
         "root's\n"
         "                  that no one else may write)\n"
         "  %s/ports.lock  with --ports=io, locked while the\n"
         "                  settings are read, saved and written (the\n"
         "                  simulated card's own file is locked instead)\n"
         "  %s/ioports  root's view of the kernel's port owners, for a\n"
         "                  run with cap_sys_rawio alone\n"
         "\n"
         "Exit status:\n"
         "  0    done\n"
         "  1    /AUTO could not set the card, or read the file of --config;\n"
         "       --set could not save or set the card; --check found a\n"
         "       difference or could not read the card; a save in the menu\n"
         "       failed and no later one went through; no terminal for the\n"
         "       menu; no right to the ports, ports that the kernel has given\n"
         "       to a driver (or no view of root's of them for this boot), a\n"
         "       port that only root may choose or the system board's; a\n"
         "       settings file that root may not read; the card busy for 5 s,\n"
         "       or a lock that is missing or spoiled\n"
         "  2    a bad host option or setting; a simulated card file or a "
         "trace\n"
         "       file that cannot be used\n"
         "  128+N  ended by signal N (130: Ctrl-C)\n";
}
