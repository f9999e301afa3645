// How long the utility takes to start and end, against /bin/true, the
// least that a program of the system costs: --version, which does nothing
// but print; /AUTO without a settings file; and /AUTO, --show and --set on
// a settings file such as a user has, with a WSS port, the hardware volume
// and the tone chip on. Each pair runs /bin/true and the utility one
// after the other, so that both see the same load on the machine; the
// figures are the medians over the pairs, of the time from the spawn to
// the end and of the processor time that the kernel counts for each. The
// system calls of one run of each are counted beside them, and, where
// valgrind is installed, the instructions of one more run (callgrind's
// count, the same from run to run where the times are not).
//   start_time_bench PROGRAM [PAIRS]
// The program runs as a copy in a folder of its own, with its own
// simulated card; every way is given --ports=sim, so that a build whose
// default is the real ports never touches them.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kDefaultPairs = 200;
constexpr int kMaxPairs = 10000;

struct Case {
  const char* label;
  bool withSettings;  // the settings file below, else none
  const char* words[3];
};
const Case kCases[] = {
    {"--version", false, {"--version", nullptr}},
    {"/AUTO, no file", false, {"--ports=sim", "/AUTO", nullptr}},
    {"/AUTO", true, {"--ports=sim", "/AUTO", nullptr}},
    {"--show", true, {"--ports=sim", "--show", nullptr}},
    {"--set=WaveVolume=7",
     true,
     {"--ports=sim", "--set=WaveVolume=7", nullptr}},
};
const char* const kNoWords[3] = {nullptr, nullptr, nullptr};

// A whole file as a user's menu saves it: 67 lines, the WSS port at 530,
// the hardware volume (AnalogVolumeFunc) and the tone chip on.
const char kSettingsFile[] = MIXER_SETTINGS_FILE;

struct Run {
  double seconds;    // from the spawn to the end; -1 when it failed
  double processor;  // user and system time of the process
};

double Now() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

void MakeArgv(const char* path, const char* const words[3], char* argv[4]) {
  argv[0] = const_cast<char*>(path);
  for (int i = 0; i < 3; ++i) argv[i + 1] = const_cast<char*>(words[i]);
}

// A run's input and output are /dev/null: no terminal, nothing printed.
void SilenceStandardStreams(posix_spawn_file_actions_t* actions) {
  posix_spawn_file_actions_addopen(actions, STDIN_FILENO, "/dev/null", O_RDONLY,
                                   0);
  posix_spawn_file_actions_addopen(actions, STDOUT_FILENO, "/dev/null",
                                   O_WRONLY, 0);
}

Run TimeRun(const char* path, const char* const words[3]) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  SilenceStandardStreams(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  char* argv[4];
  MakeArgv(path, words, argv);
  double start = Now();
  pid_t pid;
  int status = 0;
  struct rusage usage = {};
  bool ran = posix_spawn(&pid, path, &actions, nullptr, argv, environ) == 0 &&
             wait4(pid, &status, 0, &usage) == pid;
  double took = Now() - start;
  posix_spawn_file_actions_destroy(&actions);
  bool done = ran && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  double processor = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 +
                     usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
  return {done ? took : -1, processor};
}

// The system calls that one run makes, counted at each entry under
// ptrace, its execve included, as strace -f -c counts them; -1 when the
// run cannot be traced.
long CountSystemCalls(const char* path, const char* const words[3]) {
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    for (int fd = 0; fd < 3; ++fd) dup2(null, fd);
    char* argv[4];
    MakeArgv(path, words, argv);
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(126);
    raise(SIGSTOP);
    execv(path, argv);
    _exit(127);
  }
  int status;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
    return -1;
  }
  ptrace(PTRACE_SETOPTIONS, pid, nullptr,
         PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  long calls = 0;
  bool inside = false;  // between a call's entry and its exit
  int deliver = 0;
  while (ptrace(PTRACE_SYSCALL, pid, nullptr, deliver) == 0 &&
         waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
    deliver = 0;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      deliver = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
      continue;
    }
    // The stop after execve comes as its exit; exit_group has no exit.
    if (!inside) ++calls;
    inside = !inside;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? calls : -1;
}

// The instructions that one run takes, as callgrind counts them; -1 when
// valgrind cannot run it.
long CountInstructions(const char* path, const char* const words[3]) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  SilenceStandardStreams(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  char* argv[7] = {const_cast<char*>("valgrind"),
                   const_cast<char*>("--tool=callgrind"),
                   const_cast<char*>("--callgrind-out-file=/dev/null"),
                   const_cast<char*>(path)};
  for (int i = 0; i < 3; ++i) argv[4 + i] = const_cast<char*>(words[i]);
  pid_t pid;
  bool spawned =
      posix_spawnp(&pid, "valgrind", &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  static char report[1 << 16];
  size_t used = 0;
  ssize_t got;
  while (used < sizeof report - 1 &&
         (got = read(pipe_ends[0], report + used, sizeof report - 1 - used)) >
             0) {
    used += static_cast<size_t>(got);
  }
  report[used] = '\0';
  close(pipe_ends[0]);
  int status = 0;
  if (!spawned || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return -1;
  }
  const char* collected = strstr(report, "Collected : ");
  return collected != nullptr ? atol(collected + strlen("Collected : ")) : -1;
}

// A count as text, "-" where there is none.
void CountText(long count, char* text, size_t capacity) {
  if (count < 0) {
    snprintf(text, capacity, "-");
  } else {
    snprintf(text, capacity, "%ld", count);
  }
}

int CompareDoubles(const void* a, const void* b) {
  double x = *static_cast<const double*>(a);
  double y = *static_cast<const double*>(b);
  return (x > y) - (x < y);
}

double Median(double* values, int count) {
  qsort(values, count, sizeof *values, CompareDoubles);
  return count % 2 ? values[count / 2]
                   : (values[count / 2 - 1] + values[count / 2]) / 2;
}

bool Shell(const char* format, const char* a, const char* b) {
  char command[3 * 4096];
  snprintf(command, sizeof command, format, a, b);
  return system(command) == 0;
}

// A copy of the program in a new folder, where its card and settings are
// its own; false when it cannot be made.
bool CopyProgram(const char* from, char* folder, char* copy, size_t capacity) {
  if (mkdtemp(folder) == nullptr) return false;
  snprintf(copy, capacity, "%s/27brt40t", folder);
  return Shell("cp '%s' '%s'", from, copy);
}

// The settings file of the case in the program's folder, or none.
bool PlaceSettings(const Case& each, const char* folder) {
  if (!each.withSettings) return Shell("rm -f '%s/dosmixer.cfg'%s", folder, "");
  return Shell("cp '%s' '%s/dosmixer.cfg'", kSettingsFile, folder);
}

// Runs the pairs of one case and prints its line; false when a run failed.
bool MeasureCase(const Case& each, const char* program, int pairs) {
  static double base[kMaxPairs], own[kMaxPairs], ratio[kMaxPairs];
  static double baseCpu[kMaxPairs], ownCpu[kMaxPairs], cpuRatio[kMaxPairs];
  TimeRun(program, each.words);  // the card is made at the first run
  for (int i = 0; i < pairs; ++i) {
    // /bin/true takes no word: GNU's prints its version for --version.
    Run truth = TimeRun("/bin/true", kNoWords);
    Run ours = TimeRun(program, each.words);
    if (truth.seconds <= 0 || ours.seconds <= 0) {
      fprintf(stderr, "%s %s failed\n", program, each.label);
      return false;
    }
    base[i] = truth.seconds;
    own[i] = ours.seconds;
    ratio[i] = own[i] / base[i];
    baseCpu[i] = truth.processor;
    ownCpu[i] = ours.processor;
    // A run too short for the kernel's count gives no ratio of its own.
    cpuRatio[i] = truth.processor > 0 ? ours.processor / truth.processor : 0;
  }
  char callText[32];
  char instructionText[32];
  CountText(CountSystemCalls(program, each.words), callText, sizeof callText);
  CountText(CountInstructions(program, each.words), instructionText,
            sizeof instructionText);
  printf("%-20s %6.0fus %6.0fus %6.2fx %6.2fx %6.0fus %6.0fus %6.2fx %7s %9s\n",
         each.label, Median(base, pairs) * 1e6, Median(own, pairs) * 1e6,
         Median(own, pairs) / Median(base, pairs), Median(ratio, pairs),
         Median(baseCpu, pairs) * 1e6, Median(ownCpu, pairs) * 1e6,
         Median(cpuRatio, pairs), callText, instructionText);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fputs("usage: start_time_bench PROGRAM [PAIRS]\n", stderr);
    return 2;
  }
  int pairs = argc > 2 ? atoi(argv[2]) : kDefaultPairs;
  if (pairs < 1 || pairs > kMaxPairs) pairs = kDefaultPairs;
  char folder[] = "/tmp/start_time_bench.XXXXXX";
  char program[4200];
  if (!CopyProgram(argv[1], folder, program, sizeof program)) {
    fprintf(stderr, "cannot copy %s\n", argv[1]);
    return 1;
  }
  printf(
      "%d pairs; wall: medians of each and of the pairs' ratios; "
      "cpu: the same of user + system time\n",
      pairs);
  char calls[32];
  char instructions[32];
  CountText(CountSystemCalls("/bin/true", kNoWords), calls, sizeof calls);
  CountText(CountInstructions("/bin/true", kNoWords), instructions,
            sizeof instructions);
  printf("/bin/true alone: %s system calls, %s instructions\n", calls,
         instructions);
  printf("%-20s %8s %8s %7s %7s %8s %8s %7s %7s %9s\n", "run", "true",
         "program", "ratio", "pairs", "cpu true", "cpu prog", "cpu", "calls",
         "instr");
  int status = 0;
  for (const Case& each : kCases) {
    if (!PlaceSettings(each, folder) || !MeasureCase(each, program, pairs)) {
      status = 1;
      break;
    }
  }
  if (!Shell("rm -rf '%s'%s", folder, "")) status = 1;
  return status;
}
