// Times a program inside the test guest, for the benchmark against the
// kernel's own mixer tools. Static, like the guest's other helpers.
//
//   run_timed total RUNS PROGRAM [ARGUMENT...]
//       the microseconds from the fork to the end of each run
//   run_timed first RUNS EVENT PROGRAM [ARGUMENT...]
//       the microseconds from the exec to the run's first write to the
//       card: EVENT is "capset" (our program drops its capabilities right
//       before its first port write, once the blocks are granted) or
//       "ctl-write" (the first write of a mixer control through ALSA's
//       control device, as alsactl makes it)
//   run_timed calls PROGRAM [ARGUMENT...]
//       the system calls of one run, counted at each entry
// The times come as "median M min A max B (N runs)". A run that ends with
// another status than the one expected (0, or N after --status N, which
// comes first), or whose event never comes, ends the tool with status 1.
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

// After <sys/ioctl.h>, for the request numbers.
#include <sound/asound.h>

namespace {

constexpr int kMaxRuns = 1000;

// The status that each run must end with.
int expectedStatus = 0;

#if defined(__i386__)
constexpr unsigned kArch = AUDIT_ARCH_I386;
#else
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#endif

// The run's own output would mix with the figures: it goes nowhere.
void Silence() {
  int null = open("/dev/null", O_RDWR);
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  if (null > STDERR_FILENO) close(null);
}

long Now() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000L + now.tv_nsec / 1000;
}

// Only EVENT's system call stops the run; every other goes on at once.
bool TrapEvent(const char* event) {
  bool control = strcmp(event, "ctl-write") == 0;
  if (!control && strcmp(event, "capset") != 0) return false;
  unsigned number = control ? SYS_ioctl : SYS_capset;
  unsigned request = SNDRV_CTL_IOCTL_ELEM_WRITE;
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, number, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, control ? request : 0, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  if (!control) filter[5] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE);
  sock_fprog program = {
      static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  if (geteuid() != 0) prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
  return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A child that stops before it executes argv, traced; -1 when it fails.
// With an event, the filter that stops it there is in place.
pid_t StartTraced(char** argv, const char* event) {
  pid_t pid = fork();
  if (pid == 0) {
    Silence();
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(126);
    if (event != nullptr && !TrapEvent(event)) _exit(126);
    raise(SIGSTOP);
    execv(argv[0], argv);
    _exit(127);
  }
  int status;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
    return -1;
  }
  ptrace(PTRACE_SETOPTIONS, pid, nullptr,
         PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACESECCOMP | PTRACE_O_TRACEEXEC |
             PTRACE_O_EXITKILL);
  return pid;
}

// Runs the traced child to its end; the stop that ends each step is
// handed to step, which says how to go on. True when it ended with 0.
template <class Step>
bool Follow(pid_t pid, __ptrace_request request, Step step) {
  int status = 0, deliver = 0;
  while (ptrace(request, pid, nullptr, deliver) == 0 &&
         waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
    int stop = WSTOPSIG(status);
    bool traced = stop == (SIGTRAP | 0x80) || (status >> 16) != 0;
    deliver = traced || stop == SIGTRAP ? 0 : stop;
    if (traced) step(status);
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == expectedStatus;
}

long CountCalls(char** argv) {
  pid_t pid = StartTraced(argv, nullptr);
  long calls = 0;
  bool inside = false;
  bool done = pid > 0 && Follow(pid, PTRACE_SYSCALL, [&](int status) {
                if (WSTOPSIG(status) != (SIGTRAP | 0x80)) return;
                if (!inside) ++calls;
                inside = !inside;
              });
  return done ? calls : -1;
}

long TimeToEvent(char** argv, const char* event) {
  pid_t pid = StartTraced(argv, event);
  if (pid < 0) return -1;
  long start = Now(), first = -1;
  bool done = Follow(pid, PTRACE_CONT, [&](int status) {
    if ((status >> 16) == PTRACE_EVENT_SECCOMP && first < 0) first = Now();
  });
  return done && first >= 0 ? first - start : -1;
}

long TimeWhole(char** argv) {
  long start = Now();
  pid_t pid = fork();
  if (pid == 0) {
    Silence();
    execv(argv[0], argv);
    _exit(127);
  }
  int status;
  bool done = pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
              WEXITSTATUS(status) == expectedStatus;
  return done ? Now() - start : -1;
}

int PrintTimes(long* times, int runs) {
  std::sort(times, times + runs);
  long median =
      runs % 2 ? times[runs / 2] : (times[runs / 2 - 1] + times[runs / 2]) / 2;
  printf("median %ld min %ld max %ld (%d runs)\n", median, times[0],
         times[runs - 1], runs);
  return 0;
}

int Usage() {
  fputs(
      "usage: run_timed [--status N] total RUNS PROGRAM [ARGUMENT...]\n"
      "       run_timed [--status N] first RUNS capset|ctl-write PROGRAM "
      "[ARGUMENT...]\n"
      "       run_timed [--status N] calls PROGRAM [ARGUMENT...]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && strcmp(argv[1], "--status") == 0) {
    expectedStatus = atoi(argv[2]);
    argc -= 2;
    argv += 2;
  }
  if (argc >= 3 && strcmp(argv[1], "calls") == 0) {
    long calls = CountCalls(argv + 2);
    if (calls < 0) return 1;
    printf("%ld\n", calls);
    return 0;
  }
  bool first = argc >= 5 && strcmp(argv[1], "first") == 0;
  if (!first && (argc < 4 || strcmp(argv[1], "total") != 0)) return Usage();
  int runs = atoi(argv[2]);
  if (runs < 1 || runs > kMaxRuns) return Usage();
  static long times[kMaxRuns];
  for (int i = 0; i < runs; ++i) {
    times[i] = first ? TimeToEvent(argv + 4, argv[3]) : TimeWhole(argv + 3);
    if (times[i] < 0) {
      fprintf(stderr, "run_timed: %s failed\n", first ? argv[4] : argv[3]);
      return 1;
    }
  }
  return PrintTimes(times, runs);
}
