// Whatever stands under the lock's name, in a sticky folder like /run/lock:
// a file of another user opens, anything else is refused at once, and a
// missing one is made for every user to open.
#include "platform/host/io_lock_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "tests/support/case_names.h"
#include "tests/support/settings_files.h"

namespace {

struct LockCase {
  const char* name;
  const char* make;  // a shell line in a sticky folder, for the name "lock"
  const char* why;   // the end of the refusal; null: opens
  unsigned mode;     // of the file opened
};

void PrintTo(const LockCase& c, std::ostream* out) {
  *out << c.name;
}

const LockCase kLockCases[] = {
    // Made under a tight umask all the same 0644, so that any user locks.
    {"Missing", "true", nullptr, 0644},
    {"AnotherUsersFile", "touch lock && chown 1234 lock && chmod 600 lock",
     nullptr, 0600},
    {"Fifo", "mkfifo lock", "it is not a regular file", 0},
    {"Directory", "mkdir lock", "it is not a regular file", 0},
    {"LinkToAFile", "touch f && ln -s f lock", "it is a link", 0},
    {"LinkToNothing", "ln -s gone lock", "it is a link", 0},
};

class IoLockFile : public testing::TestWithParam<LockCase> {};

TEST_P(IoLockFile, OpensOnlyARegularFile) {
  const LockCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file away";
  ScratchDirectory scratch;
  ASSERT_EQ(0, chmod(scratch.File("").c_str(), 01777));
  ASSERT_EQ(0, system(c.make));
  mode_t mask = umask(077);
  std::string path = scratch.File("lock");
  char error[512] = "";
  alarm(5);  // an open that waits fails the case
  int fd = OpenIoLockFile(path.c_str(), error, sizeof(error));
  alarm(0);
  umask(mask);
  if (c.why == nullptr) {
    ASSERT_GE(fd, 0) << error;
    struct stat info;
    ASSERT_EQ(0, fstat(fd, &info));
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(c.mode, info.st_mode & 0777);
    close(fd);
  } else {
    EXPECT_EQ(-1, fd);
    EXPECT_EQ("cannot open the lock file " + path + ": " + c.why,
              std::string(error));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, IoLockFile, testing::ValuesIn(kLockCases),
                         CaseName());

}  // namespace
