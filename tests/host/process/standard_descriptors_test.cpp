// The three standard descriptors at the start: each one closed gets
// /dev/null, each one open stays what it was, an O_PATH one included
// (poll marks it as it marks a closed one). Each case runs in a child.
#include "platform/host/process/standard_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>

#include "tests/support/case_names.h"

namespace {

enum class Start { kOpen, kClosed, kPathOnly };

struct DescriptorCase {
  const char* name;
  Start fds[3];
};

void PrintTo(const DescriptorCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr Start O = Start::kOpen, C = Start::kClosed, P = Start::kPathOnly;
const DescriptorCase kCases[] = {
    {"AllOpen", {O, O, O}},
    {"OutputClosed", {O, C, O}},
    {"AllClosed", {C, C, C}},
    {"InputPathOnly", {P, O, O}},
    {"PathOnlyBeforeAClosedOne", {P, C, O}},
};

// In the child: true when each descriptor is as the case wants it after
// the call: /dev/null where it was closed, the folder where it was O_PATH.
bool EndsAsWanted(const DescriptorCase& c) {
  struct stat null, root;
  if (stat("/dev/null", &null) != 0 || stat("/", &root) != 0) return false;
  for (int fd = 0; fd < 3; ++fd) {
    struct stat now;
    if (fstat(fd, &now) != 0) return false;
    bool isNull = now.st_rdev == null.st_rdev && S_ISCHR(now.st_mode);
    bool isRoot = now.st_ino == root.st_ino && now.st_dev == root.st_dev;
    if (c.fds[fd] == C && !isNull) return false;
    if (c.fds[fd] == P && !isRoot) return false;
  }
  return true;
}

class StandardDescriptors : public testing::TestWithParam<DescriptorCase> {};

TEST_P(StandardDescriptors, OpensOnlyTheClosedOnes) {
  const DescriptorCase& c = GetParam();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int fd = 0; fd < 3; ++fd) {
      if (c.fds[fd] == C) close(fd);
      if (c.fds[fd] == P) {
        int path = open("/", O_PATH | O_DIRECTORY);
        if (path < 0 || dup2(path, fd) != fd) _exit(3);
        close(path);
      }
    }
    OpenStandardDescriptors();  // ends the child with 1 where it fails
    _exit(EndsAsWanted(c) ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status)) << "1: the call ended it; 2: not as wanted";
}

INSTANTIATE_TEST_SUITE_P(Cases, StandardDescriptors, testing::ValuesIn(kCases),
                         CaseName());

}  // namespace
