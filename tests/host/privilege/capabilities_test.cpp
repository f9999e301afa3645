// The drop of the capabilities, seen by the kernel: each case runs in a
// child that first gives itself the sets of a run (root bounded by a boot
// unit, a user with the file capability), drops them, and shows what
// /proc/self/status holds then.
#include "platform/host/privilege/capabilities.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "tests/support/case_names.h"

namespace {

constexpr uid_t kNobody = 65534;
constexpr uint64_t kEverything = ~0ull;  // as the test was started
constexpr uint64_t kRootKeeps =
    1ull << CAP_CHOWN | 1ull << CAP_DAC_OVERRIDE | 1ull << CAP_FOWNER;

constexpr uint64_t Bit(int capability) {
  return 1ull << capability;
}

uint64_t OwnPermitted() {
  __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct words[_LINUX_CAPABILITY_U32S_3] = {};
  if (syscall(SYS_capget, &header, words) != 0) return 0;
  return words[0].permitted | uint64_t{words[1].permitted} << 32;
}

// The permitted, effective and inheritable sets all set to sets, and the
// port right raised in the ambient set where it is among them.
bool TakeSets(uint64_t sets) {
  __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct words[_LINUX_CAPABILITY_U32S_3] = {};
  for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i) {
    uint32_t word = static_cast<uint32_t>(sets >> (32 * i));
    words[i] = {word, word, word};
  }
  if (syscall(SYS_capset, &header, words) != 0) return false;
  return (sets & Bit(CAP_SYS_RAWIO)) == 0 ||
         prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_RAISE, CAP_SYS_RAWIO, 0, 0) == 0;
}

// An ordinary user that kept root's permitted set through the change.
bool BecomeNobody() {
  return prctl(PR_SET_KEEPCAPS, 1, 0, 0, 0) == 0 &&
         setresuid(kNobody, kNobody, kNobody) == 0;
}

// The kernel answers EPERM to the call number from now on.
bool RefuseCall(int number) {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(number), 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program = {sizeof filter / sizeof filter[0], filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// "CapInh=... CapPrm=... CapEff=... CapAmb=..." from /proc/self/status.
std::string OwnSetsShown() {
  FILE* status = fopen("/proc/self/status", "r");
  if (status == nullptr) return "no /proc/self/status";
  std::string shown;
  char line[256];
  while (fgets(line, sizeof line, status) != nullptr) {
    char name[16];
    unsigned long long value;
    if (sscanf(line, "Cap%3[a-zA-Z]:%llx", name, &value) != 2) continue;
    if (strcmp(name, "Bnd") == 0) continue;
    char part[48];
    snprintf(part, sizeof part, "%sCap%s=%llx", shown.empty() ? "" : " ", name,
             value);
    shown += part;
  }
  fclose(status);
  return shown;
}

struct DropCase {
  const char* name;
  bool asNobody;    // a user with the file capability, not root
  uint64_t before;  // the sets that the run holds
  uint64_t kept;    // permitted and effective after the drop
};

void PrintTo(const DropCase& c, std::ostream* out) {
  *out << c.name;
}

const DropCase kDropCases[] = {
    {"RootAsStarted", false, kEverything, kRootKeeps},
    {"RootBoundedToThePorts", false, Bit(CAP_SYS_RAWIO), 0},
    {"RootBoundedWithChown", false, Bit(CAP_SYS_RAWIO) | Bit(CAP_CHOWN),
     Bit(CAP_CHOWN)},
    {"RootBoundedInBothWords", false,
     Bit(CAP_SYS_RAWIO) | Bit(CAP_FOWNER) | Bit(CAP_SYSLOG) |
         Bit(CAP_WAKE_ALARM),
     Bit(CAP_FOWNER)},
    {"RootWithNone", false, 0, 0},
    {"UserWithThePortRight", true, Bit(CAP_SYS_RAWIO), 0},
    {"UserWithRootsKeptOnes", true,
     kRootKeeps | Bit(CAP_SYS_RAWIO) | Bit(CAP_SYSLOG), 0},
};

class DropTest : public testing::TestWithParam<DropCase> {};

void DropAndShow(const DropCase& row) {
  uint64_t before = row.before == kEverything ? OwnPermitted() : row.before;
  if ((row.asNobody && !BecomeNobody()) || !TakeSets(before)) {
    fprintf(stderr, "cannot take the sets: %s\n", strerror(errno));
    _exit(3);
  }
  DropCapabilities();
  fprintf(stderr, "%s\n", OwnSetsShown().c_str());
  _exit(0);
}

TEST_P(DropTest, KeepsOnlyRootsOwnWherePermitted) {
  const DropCase& row = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "needs root to take the sets of a run";
  if (row.before == kEverything && (OwnPermitted() & kRootKeeps) != kRootKeeps)
    GTEST_SKIP() << "the test runs without root's usual set";
  char shown[128];
  snprintf(shown, sizeof shown, "^CapInh=0 CapPrm=%llx CapEff=%llx CapAmb=0\n$",
           static_cast<unsigned long long>(row.kept),
           static_cast<unsigned long long>(row.kept));
  EXPECT_EXIT(DropAndShow(row), testing::ExitedWithCode(0), shown);
}

INSTANTIATE_TEST_SUITE_P(Runs, DropTest, testing::ValuesIn(kDropCases),
                         CaseName());

// A kernel that refuses to read or to write the sets ends the run: it
// never goes on with the right to the ports.
struct RefusedCase {
  const char* name;
  int call;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
  *out << c.name;
}

const RefusedCase kRefusedCases[] = {
    {"TheReadRefused", SYS_capget},
    {"TheWriteRefused", SYS_capset},
};

class RefusedDropTest : public testing::TestWithParam<RefusedCase> {};

void DropRefused(int call) {
  if (!RefuseCall(call)) _exit(3);
  DropCapabilities();
  _exit(0);
}

TEST_P(RefusedDropTest, EndsTheRun) {
  EXPECT_EXIT(DropRefused(GetParam().call), testing::ExitedWithCode(1),
              "^27brt40t: cannot give up the capabilities: "
              "Operation not permitted\n$");
}

INSTANTIATE_TEST_SUITE_P(Calls, RefusedDropTest,
                         testing::ValuesIn(kRefusedCases), CaseName());

// While anything is held, in either word of either set, or when the sets
// cannot be read, the terminal's paths from the environment go.
struct TerminalCase {
  const char* name;
  uint64_t held;    // permitted and effective; kEverything: no change
  int refusedCall;  // 0: none
  bool forgotten;
};

void PrintTo(const TerminalCase& c, std::ostream* out) {
  *out << c.name;
}

const TerminalCase kTerminalCases[] = {
    {"NothingHeld", 0, 0, false},
    {"ThePortRight", Bit(CAP_SYS_RAWIO), 0, true},
    {"OnlyInTheSecondWord", Bit(CAP_SYSLOG), 0, true},
    {"TheSetsUnread", kEverything, SYS_capget, true},
};

class TerminalPathsTest : public testing::TestWithParam<TerminalCase> {};

void ForgetAndShow(const TerminalCase& row) {
  setenv("TERMINFO", "/tmp/t", 1);
  setenv("TERMINFO_DIRS", "/tmp/t", 1);
  setenv("HOME", "/tmp/h", 1);
  if ((row.held != kEverything && !TakeSets(row.held)) ||
      (row.refusedCall != 0 && !RefuseCall(row.refusedCall))) {
    _exit(3);
  }
  ForgetTerminalPathsWhilePrivileged();
  bool gone = getenv("TERMINFO") == nullptr &&
              getenv("TERMINFO_DIRS") == nullptr && getenv("HOME") == nullptr;
  bool kept = getenv("TERMINFO") != nullptr &&
              getenv("TERMINFO_DIRS") != nullptr && getenv("HOME") != nullptr;
  fprintf(stderr, "%s\n", gone ? "forgotten" : kept ? "kept" : "some kept");
  _exit(0);
}

TEST_P(TerminalPathsTest, ForgetsThemWhileHeld) {
  const TerminalCase& row = GetParam();
  if (row.held != kEverything && geteuid() != 0)
    GTEST_SKIP() << "needs root to take the sets";
  EXPECT_EXIT(ForgetAndShow(row), testing::ExitedWithCode(0),
              row.forgotten ? "^forgotten\n$" : "^kept\n$");
}

INSTANTIATE_TEST_SUITE_P(Sets, TerminalPathsTest,
                         testing::ValuesIn(kTerminalCases), CaseName());

}  // namespace
