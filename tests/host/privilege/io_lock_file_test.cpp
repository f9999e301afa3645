// The real ports' lock in a folder of root's: root makes what is missing,
// with fixed modes whatever the umask; a run that may not make it is told
// how; whatever another user put under either name is refused at once, with
// its owner named.
#include "platform/host/privilege/io_lock_file.h"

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
  const char* make;  // a shell line in a sticky folder, for the folder "l"
  bool mayMake;      // a run as root
  const char* why;   // how the refusal starts; null: opens
};

void PrintTo(const LockCase& c, std::ostream* out) {
  *out << c.name;
}

#define SPOILED_FOLDER "the lock folder $/l, user "
#define SPOILED_FILE "the lock file $/l/ports.lock, user "

const LockCase kLockCases[] = {
    {"MissingIsMadeByRoot", "true", true, nullptr},
    {"MissingIsToldHowToMake", "true", false,
     "no lock file $/l/ports.lock for the real ports: root makes it at boot"},
    {"AFolderWithoutTheFile", "mkdir l", false, "no lock file $/l/ports.lock"},
    {"RootsFolderAndFile", "mkdir l && touch l/ports.lock", false, nullptr},
    {"AnotherUsersFolder", "mkdir l && chown 1234 l", true,
     SPOILED_FOLDER "1234's, is spoiled: it is not root's; root may remove it"},
    {"AFolderOthersMayWrite", "mkdir -m 777 l", true,
     SPOILED_FOLDER "0's, is spoiled: others may write it"},
    {"ALinkForTheFolder", "mkdir d && ln -s d l && chown -h 1234 l", true,
     SPOILED_FOLDER "1234's, is spoiled: it is a link"},
    {"AFileForTheFolder", "touch l", true,
     SPOILED_FOLDER "0's, is spoiled: it is no folder"},
    {"AnotherUsersModeZeroLock",
     "mkdir l && touch l/ports.lock && chown 1234 l/ports.lock && "
     "chmod 000 l/ports.lock",
     true,
     SPOILED_FILE "1234's, is spoiled: it belongs to user 1234, not to user "
                  "0; root may remove it"},
    {"AFifoForTheLock", "mkdir l && mkfifo l/ports.lock", true,
     SPOILED_FILE "0's, is spoiled: it is a FIFO"},
    {"ALockOthersMayWrite",
     "mkdir l && touch l/ports.lock && chmod 666 l/ports.lock", true,
     SPOILED_FILE "0's, is spoiled: others may write it"},
    {"ASecondNameForTheLock", "mkdir l && touch v && ln v l/ports.lock", true,
     SPOILED_FILE "0's, is spoiled: it has more than one name"},
};

class IoLockFile : public testing::TestWithParam<LockCase> {};

// "$" in a text stands for the scratch folder.
std::string InFolder(const std::string& text, const std::string& folder) {
  std::string out;
  for (char c : text) out += c == '$' ? folder : std::string(1, c);
  return out;
}

TEST_P(IoLockFile, OpensOnlyRootsLockInRootsFolder) {
  const LockCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the files away";
  ScratchDirectory scratch;
  std::string here = scratch.File("");
  here.pop_back();
  ASSERT_EQ(0, chmod(here.c_str(), 01777));
  ASSERT_EQ(0, system(c.make));
  mode_t mask = umask(0);
  std::string folder = scratch.File("l");
  IoLockPlace place = {folder.c_str(), 0755, "root", "root"};
  char error[1024] = "";
  alarm(5);  // an open that waits fails the case
  int fd = OpenIoLockFile(place, c.mayMake, error, sizeof(error));
  alarm(0);
  umask(mask);
  if (c.why != nullptr) {
    EXPECT_EQ(-1, fd);
    std::string want = InFolder(c.why, here);
    EXPECT_EQ(want, std::string(error).substr(0, want.size())) << error;
    return;
  }
  ASSERT_GE(fd, 0) << error;
  struct stat info;
  ASSERT_EQ(0, fstat(fd, &info));
  close(fd);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(0u, info.st_uid);
  if (c.mayMake && std::string(c.make) == "true") {
    EXPECT_EQ(kIoLockMode, info.st_mode & 07777);
    ASSERT_EQ(0, stat(folder.c_str(), &info));
    EXPECT_EQ(0755u, info.st_mode & 07777);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, IoLockFile, testing::ValuesIn(kLockCases),
                         CaseName());

}  // namespace
