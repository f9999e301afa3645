// The walk of a user's name as root: a folder of links laid out by a shell
// line, as another user would lay it out (lchown gives the links away), and
// what the walk makes of one name in it.
#include "platform/host/privilege/user_paths.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "tests/support/case_names.h"
#include "tests/support/settings_files.h"

namespace {

// User 1234 plays the other user; u/ is a folder of theirs.
#define THEIRS "mkdir u && chown 1234 u && "
#define GIVE(name) " && chown -h 1234 " name

struct WalkCase {
  const char* name;
  const char* layout;  // a shell line run in the scratch folder
  const char* path;
  PathEnd end;
  const char* reached;  // the name that the walk ends on (kFile, kAbsent)
  int error = 0;        // kFailed: the errno, where it matters
};

void PrintTo(const WalkCase& c, std::ostream* out) {
  *out << c.name;
}

const WalkCase kWalkCases[] = {
    {"PlainFile", "touch f", "f", PathEnd::kFile, "f"},
    {"NothingThere", "true", "new", PathEnd::kAbsent, "new"},
    {"RootsLink", "touch f && ln -s f l", "l", PathEnd::kFile, "f"},
    {"RootsAbsoluteLink", "touch f && ln -s \"$PWD/f\" l", "l", PathEnd::kFile,
     "f"},
    {"RootsLinkToAFolder", "mkdir d && ln -s d l", "l/new", PathEnd::kAbsent,
     "new"},
    {"AnotherUsersLinkInRootsFolder",
     "touch f && chown 1234 f && ln -s f l" GIVE("l"), "l",
     PathEnd::kRefusedLink, ""},
    {"AnotherUsersLinkInASharedFolder",
     "mkdir -m 1777 t && touch t/f && ln -s f t/l" GIVE("t/l t/f"), "t/l",
     PathEnd::kRefusedLink, ""},
    {"AnotherUsersFolderLinkOnTheWay", "mkdir d && ln -s d l" GIVE("l"),
     "l/new", PathEnd::kRefusedLink, ""},
    {"TheFolderOwnersLinkToTheirFile",
     THEIRS "touch u/f && ln -s f u/l" GIVE("u/f u/l"), "u/l", PathEnd::kFile,
     "f"},
    {"TheFolderOwnersLinkToRootsFile",
     THEIRS "touch f && ln -s ../f u/l" GIVE("u/l"), "u/l",
     PathEnd::kRefusedLink, ""},
    {"TheFolderOwnersLinkToRootsFolder",
     THEIRS "mkdir d && ln -s ../d u/l" GIVE("u/l"), "u/l/new",
     PathEnd::kRefusedLink, ""},
    {"TheFolderOwnersLinkToTheRoot", THEIRS "ln -s / u/l" GIVE("u/l"),
     "u/l/etc", PathEnd::kRefusedLink, ""},
    {"DanglingLink", "ln -s gone l", "l", PathEnd::kDangling, "gone"},
    {"LinkToALinkToNothing", "ln -s gone a && ln -s a l", "l",
     PathEnd::kDangling, "gone"},
    {"Loop", "ln -s a b && ln -s b a", "a", PathEnd::kFailed, ""},
    {"AFolderIsNoName", "mkdir d", "d/..", PathEnd::kFailed, ""},
    {"PartsInOrder", "mkdir -p a/b/c && touch a/b/c/f", "a/b/./c//f",
     PathEnd::kFile, "f"},
    {"ALinkToPartsInOrder", "mkdir -p d/e && touch d/e/f && ln -s d/e l", "l/f",
     PathEnd::kFile, "f"},
    {"APartLongerThanAName", "true",
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
     PathEnd::kFailed, "", ENAMETOOLONG},
    // 1,800 folders deep, a name of 3,600 bytes that the kernel takes.
    {"ADeepName",
     "d=$(yes d | head -1800 | tr '\\n' /) && mkdir -p \"$d\" && touch "
     "\"${d}f\" "
     "&& ln -s \"${d}f\" l",
     "l", PathEnd::kFile, "f"},
    // Five links, each leading on through the next before its own 4,000
    // bytes of parts: more parts at once than the walk keeps.
    {"LinksPastTheBound",
     "mkdir x && touch f && p=$(yes x/.. | head -800 | tr '\\n' /) && "
     "for i in 1 2 3 4 5; do ln -s \"l$((i + 1))/${p}f\" l$i; done && "
     "ln -s f l6",
     "l1", PathEnd::kFailed, "", ENAMETOOLONG},
};

class UserPathWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(UserPathWalk, EndsAsTheRuleSays) {
  const WalkCase& c = GetParam();
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root to lay out other users' links";
  ScratchDirectory scratch;
  ASSERT_EQ(0, system(c.layout)) << c.layout;
  ResolvedName resolved;
  PathEnd end = ResolveUserPath(c.path, &resolved);
  EXPECT_EQ(static_cast<int>(c.end), static_cast<int>(end))
      << resolved.reason << " / errno " << resolved.error;
  EXPECT_EQ(std::string(c.reached), resolved.name);
  if (c.error != 0) {
    EXPECT_EQ(c.error, resolved.error) << strerror(c.error);
  }
  bool hasFolder = end == PathEnd::kFile || end == PathEnd::kAbsent;
  EXPECT_EQ(hasFolder, resolved.folder >= 0);
  bool hasReason = end == PathEnd::kRefusedLink || end == PathEnd::kDangling;
  EXPECT_EQ(hasReason, resolved.reason[0] != '\0') << resolved.reason;
  ReleaseResolvedName(&resolved);
}

INSTANTIATE_TEST_SUITE_P(Cases, UserPathWalk, testing::ValuesIn(kWalkCases),
                         CaseName());

// Another user's walk: a link in a folder that others than its owner may
// write (root's, shared with a group) is followed only when it is the
// walker's own or the folder owner's, as the kernel does in /tmp; in a
// folder of root's that only root may write, as the kernel always does.
struct UsersWalkCase {
  const char* name;
  const char* folderMode;
  const char* linkOwner;
  uid_t walker;
  PathEnd end;
};

void PrintTo(const UsersWalkCase& c, std::ostream* out) {
  *out << c.name;
}

const UsersWalkCase kUsersWalkCases[] = {
    {"AMembersLinkForAnother", "2775", "1234", 1235, PathEnd::kRefusedLink},
    {"AMembersOwnLink", "2775", "1234", 1234, PathEnd::kFile},
    {"RootsLinkThere", "2775", "0", 1235, PathEnd::kFile},
    {"ALinkInAFolderOnlyRootWrites", "0755", "1234", 1235, PathEnd::kFile},
};

class UsersPathWalk : public testing::TestWithParam<UsersWalkCase> {};

TEST_P(UsersPathWalk, FollowsOnlyLinksThatNoOtherCouldLay) {
  const UsersWalkCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "needs root to walk as other users";
  ScratchDirectory scratch;
  std::string layout = std::string("chmod 755 . && mkdir g && chmod ") +
                       c.folderMode + " g && touch g/f && ln -s f g/l && " +
                       "chown -h " + c.linkOwner + " g/l";
  ASSERT_EQ(0, system(layout.c_str()));
  pid_t child = fork();
  if (child == 0) {
    ResolvedName resolved;
    _exit(seteuid(c.walker) == 0
              ? static_cast<int>(ResolveUserPath("g/l", &resolved))
              : 99);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(static_cast<int>(c.end), WEXITSTATUS(status));
}

INSTANTIATE_TEST_SUITE_P(Cases, UsersPathWalk,
                         testing::ValuesIn(kUsersWalkCases), CaseName());

// Under sudo, user 1234 typed the name: it may reach their own files only.
struct SudoNameCase {
  const char* name;
  const char* layout;
  const char* path;
  bool yours;
};

void PrintTo(const SudoNameCase& c, std::ostream* out) {
  *out << c.name;
}

const SudoNameCase kSudoNameCases[] = {
    {"TheirFile", THEIRS "touch u/f" GIVE("u/f"), "u/f", true},
    {"ANewFileInTheirFolder", THEIRS "true", "u/new", true},
    {"RootsFile", "touch f", "f", false},
    {"RootsFileInTheirFolder", THEIRS "touch u/f", "u/f", false},
    {"ANewFileInRootsFolder", "true", "new", false},
    {"ALinkThatIsRefusedIsLeftToItsUse", "ln -s f l" GIVE("l"), "l", true},
};

class SudoNames : public testing::TestWithParam<SudoNameCase> {
 protected:
  void TearDown() override {
    unsetenv("SUDO_UID");
    unsetenv("SUDO_GID");
  }
};

TEST_P(SudoNames, ReachOnlyTheUsersOwnFiles) {
  const SudoNameCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "needs root to be under sudo";
  ScratchDirectory scratch;
  ASSERT_EQ(0, system(c.layout)) << c.layout;
  char reason[256] = "";
  EXPECT_TRUE(IsInvokingUsersName(c.path, reason, sizeof(reason)))
      << "not under sudo";
  setenv("SUDO_UID", "1234", 1);
  setenv("SUDO_GID", "1234", 1);
  EXPECT_EQ(c.yours, IsInvokingUsersName(c.path, reason, sizeof(reason)))
      << reason;
  EXPECT_EQ(c.yours, reason[0] == '\0') << reason;
}

INSTANTIATE_TEST_SUITE_P(Cases, SudoNames, testing::ValuesIn(kSudoNameCases),
                         CaseName());

}  // namespace
