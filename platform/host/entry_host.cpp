// The Linux entry. The host's own words are taken out first; word 0 must
// be the full path of the executable, as DOS gives it, and argv[0] may be a
// bare name found on PATH, so the running file's own name is taken instead.
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "base/clib.h"
#include "build_config.h"
#include "driver/exit_status.h"
#include "driver/program.h"
#include "platform/host/ports_host.h"
#include "platform/host/privilege/io_lock_file.h"
#include "platform/host/privilege/root_port_view.h"
#include "platform/host/privilege/user_files.h"
#include "platform/host/privilege/user_paths.h"
#include "platform/host/process/fatal_signals.h"
#include "platform/host/process/host_lines.h"
#include "platform/host/process/running_file.h"
#include "platform/host/process/standard_descriptors.h"
#include "platform/host/script/host_options.h"
#include "platform/host/script/script_way.h"
#include "sim/card_state_file.h"
#include "sim/state_folder.h"

namespace {

constexpr PortBackEnd kDefaultPorts =
    kDefaultPortsAreIo ? PortBackEnd::kIo : PortBackEnd::kSimulatedCard;

// The end of --help and --version: a write that failed is an error.
int FinishOutput() {
  return fflush(stdout) == 0 && !ferror(stdout) ? 0 : kOutputFailedStatus;
}

int PrintUsage() {
  static char settings[PATH_MAX + 128];
  const char* folder =
      kConfigDirectory[0] != '\0' ? kConfigDirectory : "the program's folder";
  const char* card = folder;
  snprintf(settings, sizeof settings, "%s", folder);
  if (kDefaultPortsAreIo) {
    snprintf(settings, sizeof settings,
             "%s; with\n"
             "                  --ports=sim, in the simulated card's folder",
             folder);
    card =
        "$XDG_STATE_HOME/27brt40t\n"
        "                  (~/.local/state/27brt40t; as root, or with a\n"
        "                  capability, below the home that the password\n"
        "                  database gives)";
  }
  printf(HostUsage(), kDefaultPorts == PortBackEnd::kIo ? "io" : "sim",
         settings, card, kIoLockFolder, kRunFolder);
  return FinishOutput();
}

// What a run with the port right alone needs and only root can make, for
// this boot: the real ports' lock and root's view of the port owners. The
// unit 27brt40t-prepare-ports runs it at every boot, the resume unit
// after each wake-up; root runs it again at will. 0, or 1 with a line.
int PreparePorts() {
  if (geteuid() != 0) {
    PrintHostLine("--prepare-ports makes files of root's: run it as root");
    return kFailedStatus;
  }
  char error[PATH_MAX * 4 + 256];
  int lock = OpenIoLockFile(BuildsIoLockPlace(), true, error, sizeof(error));
  if (lock < 0 ||
      !SaveRootPortView(MachinesRootViewPlace(), error, sizeof(error))) {
    if (lock >= 0) close(lock);
    PrintHostLine("%s", error);
    return kFailedStatus;
  }
  close(lock);
  return kDoneStatus;
}

int PrintVersion() {
  printf("27brt40t %s (build %s)\n", kProgramVersion, kBuildVersion);
  return FinishOutput();
}

// dosmixer.cfg in the build's settings folder, when it names one. On the
// simulated card, a build for the real ports keeps the settings beside the
// card, in the user's own state folder, never in the folder that the boot
// unit reads; the folder is made here unless the run only reads. 0, or the
// status.
int UseConfigDirectory(const HostOptions& options) {
  static char path[PATH_MAX + 16];
  static char stateFolder[PATH_MAX];
  const char* folder = kConfigDirectory;
  if (kDefaultPortsAreIo && options.ports == PortBackEnd::kSimulatedCard) {
    char error[PATH_MAX + 128];
    bool reads =
        options.script == ScriptWay::kGet || options.script == ScriptWay::kShow;
    if (!FindUserStateFolder(stateFolder, sizeof(stateFolder), error,
                             sizeof(error)) ||
        (!reads && !MakeDefaultCardFolder(error, sizeof(error)))) {
      PrintHostLine("%s", error);
      return kUnusableFileStatus;
    }
    folder = stateFolder;
  }
  if (folder[0] == '\0') return 0;
  snprintf(path, sizeof(path), "%s/dosmixer.cfg", folder);
  configFileOverride = path;
  return 0;
}

// The settings file of --config. Under sudo the user who typed it may
// name only a file of theirs, or a new one in a folder of theirs, besides
// the build's own settings file: otherwise they would choose which of
// root's files a save replaces, and what it then holds, or read one of
// root's through --show. It is so at every open, not only now, since the
// name may be swapped meanwhile. 0, or the status.
int UseNamedConfigFile(const char* path) {
  bool buildsOwn =
      configFileOverride != nullptr && strcmp(path, configFileOverride) == 0;
  char reason[256];
  if (!buildsOwn && !IsInvokingUsersName(path, reason, sizeof(reason))) {
    PrintHostLine("refused %s: %s", path, reason);
    return kRefusedLinkStatus;
  }
  if (!buildsOwn) KeepToInvokingUsersFiles(path);
  configFileOverride = path;
  configFileNamed = true;
  return 0;
}

// The running file's name: the one it was started by where that serves,
// else the kernel's own, as realpath would make it. False where the file
// is gone (the kernel's name then ends in " (deleted)") or the path does
// not fit.
bool FindRunningFile(char* path, size_t capacity) {
  if (ReadStartingName(path, capacity) > 0) return true;
  size_t length = ReadRunningFile(path, capacity);
  if (length == 0 || length >= capacity - 1) return false;
  return path[0] == '/' && faccessat(AT_FDCWD, path, F_OK, AT_EACCESS) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  OpenStandardDescriptors();
  InstallFatalSignalHandlers();
  static char selfPath[PATH_MAX];
  if (FindRunningFile(selfPath, sizeof selfPath)) {
    argv[0] = selfPath;
    NoteRunningFile(selfPath);
  }
  HostOptions options;
  argc = TakeHostOptions(argc, argv, kDefaultPorts, &options);
  switch (options.action) {
    case HostAction::kBadOption:
      fputs(options.error, stderr);
      return kBadOptionStatus;
    case HostAction::kHelp:
      return PrintUsage();
    case HostAction::kVersion:
      return PrintVersion();
    case HostAction::kPreparePorts:
      return PreparePorts();
    case HostAction::kRun:
      break;
  }
  UsePortBackEnd(options.ports);
  if (options.traceFile != nullptr) TracePortsTo(options.traceFile);
  int unusable = UseConfigDirectory(options);
  if (unusable != 0) return unusable;
  if (options.configFile != nullptr) {
    int refused = UseNamedConfigFile(options.configFile);
    if (refused != 0) return refused;
  }
  // Every end goes through ExitProgram, which gives the terminal back.
  if (options.script != ScriptWay::kNone) {
    ExitProgram(RunScriptWay(options, argc, argv));
  }
  ExitProgram(ProgramMain(argc, argv));
}
