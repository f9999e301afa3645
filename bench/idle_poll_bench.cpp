// The utility while it waits in the menu with the hardware volume control
// on: its share of one processor over 10 s, and how long the live figure
// takes to follow a turn of the control. The utility runs in its own
// folder with its own card, in a pseudo-terminal of 80x25.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Utility {
  std::string folder;
  pid_t pid = -1;
  int terminal = -1;
};

void Copy(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  out << in.rdbuf();
}

// Reads what the utility wrote for up to waitMs; gives it with the escape
// sequences taken out, so that only the characters shown are left.
std::string ReadShown(int terminal, int waitMs) {
  std::string shown;
  struct pollfd source = {terminal, POLLIN, 0};
  if (poll(&source, 1, waitMs) <= 0) return shown;
  char bytes[4096];
  ssize_t count = read(terminal, bytes, sizeof bytes);
  bool inSequence = false;
  for (ssize_t i = 0; i < count; ++i) {
    char c = bytes[i];
    if (c == '\x1b') {
      inSequence = true;
    } else if (inSequence) {
      if (c >= '@' && c <= '~' && c != '[') inSequence = false;
    } else {
      shown += c;
    }
  }
  return shown;
}

bool WaitForShown(int terminal, const std::string& text, int waitMs) {
  std::string shown;
  auto end = Clock::now() + std::chrono::milliseconds(waitMs);
  while (Clock::now() < end) {
    shown += ReadShown(terminal, 20);
    if (shown.find(text) != std::string::npos) return true;
  }
  return false;
}

bool StartUtility(Utility* utility) {
  char folder[] = "/tmp/idle-poll-XXXXXX";
  if (mkdtemp(folder) == nullptr) return false;
  utility->folder = folder;
  Copy(MIXER_PROGRAM, utility->folder + "/27brt40t");
  Copy(MIXER_CARDSIM, utility->folder + "/27brt40t-cardsim");
  chmod((utility->folder + "/27brt40t").c_str(), 0755);
  chmod((utility->folder + "/27brt40t-cardsim").c_str(), 0755);
  std::ofstream(utility->folder + "/dosmixer.cfg")
      << "[Addr]\r\nSSAddr=530\r\n[SoundBlaster]\r\nAnalogVolumeFunc=1\r\n";
  struct winsize size = {25, 80, 0, 0};
  utility->pid = forkpty(&utility->terminal, nullptr, nullptr, &size);
  if (utility->pid == 0) {
    if (chdir(utility->folder.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    execl("./27brt40t", "27brt40t", static_cast<char*>(nullptr));
    _exit(127);
  }
  return utility->pid > 0 &&
         WaitForShown(utility->terminal, "Enter the index:", 5000);
}

void StopUtility(Utility* utility) {
  if (utility->pid > 0) {
    if (write(utility->terminal, "x", 1) != 1) kill(utility->pid, SIGTERM);
    while (ReadShown(utility->terminal, 200).size() > 0) {
    }
    waitpid(utility->pid, nullptr, 0);
  }
  if (utility->terminal >= 0) close(utility->terminal);
  std::system(("rm -rf '" + utility->folder + "'").c_str());
}

// Starts the utility for one benchmark, which is skipped with an error
// when the menu does not show.
bool StartUtilityFor(benchmark::State& state, Utility* utility) {
  if (StartUtility(utility)) return true;
  state.SkipWithError("the utility did not show its menu");
  StopUtility(utility);
  return false;
}

// The processor time the process has used, in seconds: from the scheduler's
// nanosecond count where the kernel keeps it, else from the clock ticks.
double ProcessorSeconds(pid_t pid) {
  std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream schedstat(proc + "/schedstat");
  unsigned long long nanoseconds = 0;
  if (schedstat >> nanoseconds) return nanoseconds / 1e9;
  std::ifstream stat(proc + "/stat");
  std::string field;
  std::getline(stat, field, ')');              // the name may hold blanks
  for (int i = 0; i < 11; ++i) stat >> field;  // fields 3 to 13
  long user = 0, system = 0;
  stat >> user >> system;
  return static_cast<double>(user + system) / sysconf(_SC_CLK_TCK);
}

void BM_IdlePollProcessorShare(benchmark::State& state) {
  Utility utility;
  if (!StartUtilityFor(state, &utility)) return;
  double share = 0;
  for (auto _ : state) {
    double before = ProcessorSeconds(utility.pid);
    auto start = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(10)) {
      ReadShown(utility.terminal, 100);
    }
    double elapsed =
        std::chrono::duration<double>(Clock::now() - start).count();
    share = (ProcessorSeconds(utility.pid) - before) / elapsed * 100.0;
    state.SetIterationTime(elapsed);
  }
  state.counters["cpu_percent_of_a_core"] = share;
  StopUtility(&utility);
}
BENCHMARK(BM_IdlePollProcessorShare)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_LiveFigureFollowsTheControl(benchmark::State& state) {
  Utility utility;
  if (!StartUtilityFor(state, &utility)) return;
  int level = 0;
  double worst = 0;
  for (auto _ : state) {
    level = level == 7 ? 1 : level + 1;
    std::string turn = "cd '" + utility.folder +
                       "' && ./27brt40t-cardsim knob " + std::to_string(level) +
                       " >/dev/null";
    if (std::system(turn.c_str()) != 0)
      state.SkipWithError("27brt40t-cardsim failed");
    auto turned = Clock::now();
    if (!WaitForShown(utility.terminal, std::to_string(level), 2000)) {
      state.SkipWithError("the figure did not follow");
      break;
    }
    double seconds =
        std::chrono::duration<double>(Clock::now() - turned).count();
    if (seconds > worst) worst = seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["worst_ms"] = worst * 1000.0;
  StopUtility(&utility);
}
BENCHMARK(BM_LiveFigureFollowsTheControl)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
