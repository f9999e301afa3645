// How long the utility takes to start and end, against /bin/true, the
// least that a program of the system costs: for --version, which does
// nothing but print, and for /AUTO, which loads the settings and writes
// them to the simulated card. Each pair runs /bin/true and the utility
// one after the other, so that both see the same load on the machine; the
// figures are the medians over the pairs.
//   start_time_bench PROGRAM [PAIRS]
// The program runs as a copy in a folder of its own, with its own
// simulated card and no settings file; /AUTO is always given --ports=sim,
// so that a build whose default is the real ports never touches them.
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kDefaultPairs = 200;
constexpr int kMaxPairs = 10000;

struct Case {
  const char* label;
  const char* words[2];
};
const Case kCases[] = {{"--version", {"--version", nullptr}},
                       {"/AUTO", {"--ports=sim", "/AUTO"}}};
const char* const kNoWords[2] = {nullptr, nullptr};

double Now() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

// The seconds from the spawn to the end of the process; -1 when it failed.
double TimeRun(const char* path, const char* const words[2]) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null",
                                   O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(path), const_cast<char*>(words[0]),
                  const_cast<char*>(words[1]), nullptr};
  double start = Now();
  pid_t pid;
  int status = 0;
  bool ran = posix_spawn(&pid, path, &actions, nullptr, argv, environ) == 0 &&
             waitpid(pid, &status, 0) == pid;
  double took = Now() - start;
  posix_spawn_file_actions_destroy(&actions);
  return ran && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took : -1;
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

// A copy of the program in a new folder, where its card and settings are
// its own; false when it cannot be made.
bool CopyProgram(const char* from, char* folder, char* copy, size_t capacity) {
  if (mkdtemp(folder) == nullptr) return false;
  snprintf(copy, capacity, "%s/27brt40t", folder);
  char command[3 * 4096];
  snprintf(command, sizeof command, "cp '%s' '%s'", from, copy);
  return system(command) == 0;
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
  static double base[kMaxPairs], own[kMaxPairs], ratio[kMaxPairs];
  printf("%-10s %8s %8s %8s  (%d pairs)\n", "run", "true", "program", "ratio",
         pairs);
  int status = 0;
  for (const Case& each : kCases) {
    TimeRun(program, each.words);  // the card is made at the first run
    for (int i = 0; i < pairs; ++i) {
      // /bin/true takes no word: GNU's prints its version for --version.
      base[i] = TimeRun("/bin/true", kNoWords);
      own[i] = TimeRun(program, each.words);
      if (base[i] <= 0 || own[i] <= 0) {
        fprintf(stderr, "%s %s failed\n", program, each.label);
        status = 1;
        break;
      }
      ratio[i] = own[i] / base[i];
    }
    if (status != 0) break;
    double medianBase = Median(base, pairs);
    double medianOwn = Median(own, pairs);
    printf(
        "%-10s %6.0fus %6.0fus %7.2fx  (median of the pairs' ratios "
        "%.2fx)\n",
        each.label, medianBase * 1e6, medianOwn * 1e6, medianOwn / medianBase,
        Median(ratio, pairs));
  }
  char command[4200];
  snprintf(command, sizeof command, "rm -rf '%s'", folder);
  if (system(command) != 0) status = 1;
  return status;
}
