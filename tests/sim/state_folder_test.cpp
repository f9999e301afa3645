// The user's state folder: where it lies for each run (the environment
// unread while privileged), and how it is made: each missing part 0700
// whatever the umask, no link followed below a privileged run's home, and
// only a last folder of the runner's that no one else may write is used.
#include "sim/state_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/case_names.h"

namespace {

// When found is false the three expected fields after it are not compared, so those rows leave
// them null and false. The inputs stand in the order privileged, XDG_STATE_HOME, HOME, home from
// the password database.
struct PlanCase {
  const char* name;
  StateFolderInputs inputs;
  bool found;
  const char* anchor;
  const char* below;
  bool strict;
};

// CaseName turns this text into the test's name, blanks becoming "_", so two rows must not fold to
// the same name.
void PrintTo(const PlanCase& c, std::ostream* out) {
  *out << c.name;
}

class StateFolderPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(StateFolderPlan, LiesWhereTheRunMayChoose) {
  const PlanCase& c = GetParam();
  StateFolderPlace place = {};
  ASSERT_EQ(PlanStateFolder(c.inputs, &place), c.found);
  if (!c.found) return;
  EXPECT_STREQ(place.anchor, c.anchor);
  EXPECT_STREQ(place.below, c.below);
  EXPECT_EQ(place.strict, c.strict);
}

// No leading slash: it is joined to an anchor with one. Its three parts let a test put a folder or
// a link at the first and still leave further ones to make.
constexpr char kBelowHome[] = ".local/state/27brt40t";

// An absolute XDG_STATE_HOME is split at the root: /srv/me/state gives anchor / and below
// srv/me/state/27brt40t. A relative or empty one is passed over for HOME, and a missing HOME for
// the database's home. Both privileged rows put /tmp/evil in the variables, so a use of either
// would show in the anchor or in found.
INSTANTIATE_TEST_SUITE_P(
    Runs, StateFolderPlan,
    ::testing::Values(PlanCase{"user with XDG_STATE_HOME",
                               {false, "/srv/me/state", "/home/me", "/home/pw"},
                               true,
                               "/",
                               "srv/me/state/27brt40t",
                               false},
                      PlanCase{"user with a relative XDG_STATE_HOME takes HOME",
                               {false, "state", "/home/me", "/home/pw"},
                               true,
                               "/home/me",
                               kBelowHome,
                               false},
                      PlanCase{"user with an empty XDG_STATE_HOME takes HOME",
                               {false, "", "/home/me", nullptr},
                               true,
                               "/home/me",
                               kBelowHome,
                               false},
                      PlanCase{"user without HOME takes the password database",
                               {false, nullptr, nullptr, "/home/pw"},
                               true,
                               "/home/pw",
                               kBelowHome,
                               false},
                      PlanCase{"privileged reads no variable",
                               {true, "/tmp/evil", "/tmp/evil", "/root"},
                               true,
                               "/root",
                               kBelowHome,
                               true},
                      PlanCase{"privileged without a home in the database",
                               {true, "/tmp/evil", "/tmp/evil", nullptr},
                               false,
                               nullptr,
                               nullptr,
                               false},
                      PlanCase{
                          "user with a relative HOME and no database entry",
                          {false, nullptr, "home", nullptr},
                          false,
                          nullptr,
                          nullptr,
                          false}),
    CaseName());

// A scratch anchor, and the umask that the folders must not depend on.
class StateFolderMaking : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/state_folder_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    anchor = pattern;
    // Set after mkdtemp, whose 0700 this mask would cut to 0500, leaving an unprivileged runner
    // unable to write in the anchor. A plain mkdir with 0700 in the code under test would be cut
    // the same way, so finding 0700 shows that the mask was overcome.
    savedMask = umask(0277);
  }
  void TearDown() override {
    // The mask belongs to the whole process and would otherwise reach later tests.
    umask(savedMask);
    std::string command = "rm -rf '" + anchor + "'";
    EXPECT_EQ(system(command.c_str()), 0);
  }
  bool Make(const char* below, bool strict) {
    StateFolderPlace place = {anchor.c_str(), below, strict};
    std::string path = anchor + "/" + below;
    return MakeStateFolder(place, path.c_str(), error, sizeof error);
  }
  mode_t ModeOf(const std::string& relative) {
    struct stat info = {};
    // lstat reports on a link itself, so a link in the last place is not taken for the folder
    // behind it. On failure the zeroed info gives mode 0.
    EXPECT_EQ(lstat((anchor + "/" + relative).c_str(), &info), 0) << relative;
    return info.st_mode & 07777;
  }
  std::string anchor;
  mode_t savedMask = 0;
  char error[512] = "";
};

TEST_F(StateFolderMaking, MakesEachMissingPartPrivateWhateverTheUmask) {
  ASSERT_EQ(mkdir((anchor + "/.local").c_str(), 0755), 0);
  // mkdir's 0755 came out as 0500 under the fixture's mask; chmod is not subject to it.
  ASSERT_EQ(chmod((anchor + "/.local").c_str(), 0755), 0);
  ASSERT_TRUE(Make(kBelowHome, true)) << error;
  EXPECT_EQ(ModeOf(".local"), 0755u);  // there already: left as it was
  EXPECT_EQ(ModeOf(".local/state"), 0700u);
  EXPECT_EQ(ModeOf(kBelowHome), 0700u);
  ASSERT_TRUE(Make(kBelowHome, true)) << error;  // there now: used
}

TEST_F(StateFolderMaking, APrivilegedRunFollowsNoLinkBelowTheHome) {
  std::string elsewhere = anchor + "/elsewhere";
  ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
  ASSERT_EQ(symlink(elsewhere.c_str(), (anchor + "/.local").c_str()), 0);
  EXPECT_FALSE(Make(kBelowHome, true));
  EXPECT_NE(strstr(error, "its part .local is a link"), nullptr) << error;
  // The refusal must come before anything is made behind the link.
  EXPECT_NE(access((elsewhere + "/state").c_str(), F_OK), 0);
  // A user's own run follows the link, as the kernel would, but makes
  // nothing through a link to nothing.
  ASSERT_TRUE(Make(kBelowHome, false)) << error;
  EXPECT_EQ(ModeOf("elsewhere/state/27brt40t"), 0700u);
  // The target is relative to the link's own folder, so a folder made through it would appear as
  // nowhere in the anchor, which the last check rules out.
  ASSERT_EQ(symlink("nowhere", (anchor + "/dangling").c_str()), 0);
  EXPECT_FALSE(Make("dangling/27brt40t", false));
  EXPECT_NE(strstr(error, "its part dangling is a link to no folder"), nullptr)
      << error;
  EXPECT_NE(access((anchor + "/nowhere").c_str(), F_OK), 0);
}

TEST_F(StateFolderMaking, ALastFolderThatOthersMayWriteIsRefused) {
  std::string last = anchor + "/27brt40t";
  ASSERT_EQ(mkdir(last.c_str(), 0700), 0);
  // 0730 lets the group write and enter; passing strict as false shows that the rule holds for a
  // user's own run too.
  ASSERT_EQ(chmod(last.c_str(), 0730), 0);
  EXPECT_FALSE(Make("27brt40t", false));
  EXPECT_NE(strstr(error, "others may write in it"), nullptr) << error;
}

// What another user made on the way: refused where they could plant links.
TEST_F(StateFolderMaking, AFolderOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
  ASSERT_EQ(mkdir((anchor + "/.local").c_str(), 0755), 0);
  // The mode gives no one else write access, so the refusal rests on the owner alone.
  ASSERT_EQ(chown((anchor + "/.local").c_str(), 65534, 65534), 0);
  EXPECT_FALSE(Make(kBelowHome, true));
  EXPECT_NE(strstr(error, "its part .local is user 65534's"), nullptr) << error;
  // In a shared folder that the user chose, the last folder must be theirs.
  ASSERT_EQ(mkdir((anchor + "/27brt40t").c_str(), 0700), 0);
  ASSERT_EQ(chown((anchor + "/27brt40t").c_str(), 65534, 65534), 0);
  EXPECT_FALSE(Make("27brt40t", false));
  EXPECT_NE(strstr(error, "it is user 65534's, not yours"), nullptr) << error;
}

}  // namespace
