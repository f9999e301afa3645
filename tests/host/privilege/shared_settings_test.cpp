// Who may have written a settings file that root reads: a file and its
// folder as another user could have left them, and the folder that root
// shares with the port group.
#include "platform/host/privilege/shared_settings.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ostream>

#include "build_config.h"
#include "tests/support/case_names.h"

namespace {

// One file and its folder, given as the owner, group and permission bits that a stat would report.
// The test adds the file type itself, so the modes here leave it out.
struct WriterCase {
  const char* name;
  uid_t fileOwner;
  gid_t fileGroup;
  mode_t fileMode;
  uid_t folderOwner;
  gid_t folderGroup;
  mode_t folderMode;
  const char* sudoUid;  // SUDO_UID, SUDO_GID 1000; null: root alone
  // The answer expected from OthersMayHaveWritten.
  bool others;
};

void PrintTo(const WriterCase& c, std::ostream* out) {
  *out << c.name;
}

// The folder counts as much as the file, since whoever may write a folder can put another file
// under the name. Root's 0644 file is thus doubtful in a 02775 folder of group 29, but not in a
// 01777 one, where the sticky bit keeps others from renaming or removing it.
const WriterCase kWriterCases[] = {
    {"RootsFileInRootsFolder", 0, 0, 0644, 0, 0, 0755, nullptr, false},
    {"RootsGroupMayWrite", 0, 0, 0664, 0, 0, 0775, nullptr, false},
    {"AMembersFile", 1001, 29, 0664, 0, 29, 02775, nullptr, true},
    {"RootsFileInTheGroupsFolder", 0, 29, 0644, 0, 29, 02775, nullptr, true},
    {"RootsFileTheGroupMayWrite", 0, 29, 0664, 0, 0, 0755, nullptr, true},
    {"OthersMayWriteTheFile", 0, 0, 0646, 0, 0, 0755, nullptr, true},
    {"RootsFileInAUsersFolder", 0, 0, 0644, 1000, 1000, 0755, nullptr, true},
    {"RootsFileInASharedStickyFolder", 0, 0, 0644, 0, 0, 01777, nullptr, false},
    {"TheSudoUsersFileInTheirFolder", 1000, 1000, 0664, 1000, 1000, 0775,
     "1000", false},
    {"AThirdUsersFileUnderSudo", 1001, 1001, 0644, 1000, 1000, 0755, "1000",
     true},
};

class SettingsWriters : public testing::TestWithParam<WriterCase> {
 protected:
  // The environment belongs to the whole process, so a value left set would change the answer for
  // later cases that expect root alone.
  void TearDown() override {
    unsetenv("SUDO_UID");
    unsetenv("SUDO_GID");
  }
};

TEST_P(SettingsWriters, CountEveryoneButRootAndTheSudoUser) {
  const WriterCase& c = GetParam();
  if (geteuid() != 0 || getuid() != 0) GTEST_SKIP() << "sudo's user is root's";
  if (c.sudoUid != nullptr) {
    setenv("SUDO_UID", c.sudoUid, 1);
    // Matches group 1000 in the sudo user's row, whose 0664 file and 0775 folder that group may
    // write.
    setenv("SUDO_GID", "1000", 1);
  }
  // Both statuses are filled in by hand and nothing is made on disk, so users 1000 and 1001 and
  // group 29 need not exist.
  struct stat file = {};
  file.st_uid = c.fileOwner;
  file.st_gid = c.fileGroup;
  file.st_mode = S_IFREG | c.fileMode;
  struct stat folder = {};
  folder.st_uid = c.folderOwner;
  folder.st_gid = c.folderGroup;
  folder.st_mode = S_IFDIR | c.folderMode;
  EXPECT_EQ(c.others, OthersMayHaveWritten(file, folder));
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsWriters,
                         testing::ValuesIn(kWriterCases), CaseName());

// The shared folder is root's, of the port group, set-group-ID and the
// group's to write; a user's folder so laid out is not.
struct FolderCase {
  const char* name;
  uid_t owner;
  bool portGroup;
  mode_t mode;
  bool shared;
};

void PrintTo(const FolderCase& c, std::ostream* out) {
  *out << c.name;
}

// Each row after the first changes one thing in it, so a failing row points to the condition that
// broke.
const FolderCase kFolderCases[] = {
    {"ThePackagesFolder", 0, true, 02775, true},
    {"WithoutSetGroupId", 0, true, 0775, false},
    {"NotTheGroupsToWrite", 0, true, 02755, false},
    {"AnotherGroup", 0, false, 02775, false},
    {"OthersMayWrite", 0, true, 02777, false},
    {"AUsersFolder", 1000, true, 02775, false},
};

class PortGroupFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(PortGroupFolder, IsRootsAndTheGroupsAlone) {
  const FolderCase& c = GetParam();
  // The group's number differs between machines, so it is looked up at run time.
  const struct group* group = getgrnam(kPortGroup);
  if (group == nullptr) GTEST_SKIP() << "no group " << kPortGroup;
  struct stat folder = {};
  folder.st_uid = c.owner;
  // One more than the port group's number is enough to differ from it; no such group has to exist.
  folder.st_gid = c.portGroup ? group->gr_gid : group->gr_gid + 1;
  folder.st_mode = S_IFDIR | c.mode;
  EXPECT_EQ(c.shared, IsPortGroupFolder(folder));
}

INSTANTIATE_TEST_SUITE_P(Cases, PortGroupFolder,
                         testing::ValuesIn(kFolderCases), CaseName());

}  // namespace
