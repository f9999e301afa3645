// Saves and reads through the host's text files, on a real directory: links
// planted or kept, owners and modes, two saves at once, and names that are
// no regular file.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <set>
#include <string>

#include "base/clib.h"
#include "build_config.h"
#include "platform/host/privilege/user_files.h"
#include "settings/config_writer.h"
#include "settings/profile_lookup.h"
#include "tests/support/case_names.h"
#include "tests/support/failing_file_writes.h"
#include "tests/support/recording_console.h"
#include "tests/support/settings_files.h"

namespace {

std::set<std::string> Listing(const std::string& directory) {
  std::set<std::string> names;
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(dir);
  return names;
}

std::string LinkOf(const std::string& path) {
  char target[4096];
  ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
  return length < 0 ? "(no link)" : std::string(target, length);
}

class HostSave : public testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsGlobals();
    settings.WaveVolume = 6;
    path_ = scratch_.File("dosmixer.cfg");
    CopyText(configPath, path_.c_str(), kConfigPathCapacity);
  }
  // What the writer gives for the record now, saved in a directory aside.
  std::string Expected() {
    ScratchDirectory aside;
    std::string path = aside.File("dosmixer.cfg");
    std::string kept = configPath;
    CopyText(configPath, path.c_str(), kConfigPathCapacity);
    EXPECT_EQ(0, SaveSettings(&settings));
    CopyText(configPath, kept.c_str(), kConfigPathCapacity);
    return ReadWholeFile(path);
  }
  ScratchDirectory scratch_;
  std::string path_;
};

// A link planted under the old temporary name leads nowhere: the file that
// it names keeps its text and mode, and the settings file stays a file.
TEST_F(HostSave, NeverFollowsAPlantedTemporaryLink) {
  std::string victim = scratch_.File("victim");
  WriteWholeFile(victim, "mine\n");
  ASSERT_EQ(0, chmod(victim.c_str(), 0604));
  ASSERT_EQ(0, symlink(victim.c_str(), scratch_.File("dosmixer.tmp").c_str()));
  WriteWholeFile(path_, "[Old]\r\n");
  ASSERT_EQ(0, chmod(path_.c_str(), 0640));
  std::string expected = Expected();

  ASSERT_EQ(0, SaveSettings(&settings));
  EXPECT_EQ("mine\n", ReadWholeFile(victim));
  struct stat info;
  ASSERT_EQ(0, stat(victim.c_str(), &info));
  EXPECT_EQ(0604u, info.st_mode & 07777);
  ASSERT_EQ(0, lstat(path_.c_str(), &info));
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(expected, ReadWholeFile(path_));
  EXPECT_EQ((std::set<std::string>{"dosmixer.cfg", "dosmixer.tmp", "victim"}),
            Listing(scratch_.File("")));
}

struct LinkCase {
  const char* name;
  const char* link;    // what dosmixer.cfg links to
  const char* file;    // the file that takes the settings
  unsigned linkOwner;  // the link's, and the folder's that holds it
  unsigned fileOwner;  // real/ and the file in it
  bool fileExists;     // before the save
  bool saved;          // else refused, and nothing changed
};

void PrintTo(const LinkCase& c, std::ostream* out) {
  *out << c.name;
}

// Root saves through a link only where the kernel would let it follow the
// link, and only into a file of the link's owner; never onto nothing.
const LinkCase kLinkCases[] = {
    {"Relative", "real/mixer.cfg", "real/mixer.cfg", 0, 0, true, true},
    {"Absolute", "@/real/mixer.cfg", "real/mixer.cfg", 0, 0, true, true},
    {"TwoHops", "hop", "real/mixer.cfg", 0, 0, true, true},
    {"DanglingIsNotFollowed", "real/new.cfg", "real/new.cfg", 0, 0, false,
     false},
    {"TheFolderOwnersLinkToTheirFile", "real/mixer.cfg", "real/mixer.cfg", 1234,
     1234, true, true},
    {"TheFolderOwnersLinkToRootsFile", "real/mixer.cfg", "real/mixer.cfg", 1234,
     0, true, false},
};

class HostSaveLink : public HostSave,
                     public testing::WithParamInterface<LinkCase> {};

// A settings file that is a link is saved through: the file the link names
// is replaced in its own directory, and the link stays.
TEST_P(HostSaveLink, SavesThroughTheLinkOrNotAtAll) {
  const LinkCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "the link rules are root's";
  ASSERT_EQ(0, mkdir(scratch_.File("real").c_str(), 0755));
  ASSERT_EQ(0, chown(scratch_.File("real").c_str(), c.fileOwner, c.fileOwner));
  std::string file = scratch_.File(c.file);
  if (c.fileExists) {
    WriteWholeFile(file, "[Old]\r\n");
    ASSERT_EQ(0, chown(file.c_str(), c.fileOwner, c.fileOwner));
  }
  std::string link = c.link;
  if (link[0] == '@') link = scratch_.File(link.substr(2));
  ASSERT_EQ(0, symlink("real/mixer.cfg", scratch_.File("hop").c_str()));
  ASSERT_EQ(0, symlink(link.c_str(), path_.c_str()));
  ASSERT_EQ(0, lchown(path_.c_str(), c.linkOwner, c.linkOwner));
  ASSERT_EQ(0, chown(scratch_.File("").c_str(), c.linkOwner, c.linkOwner));
  std::string expected = c.saved ? Expected() : "[Old]\r\n";
  std::set<std::string> before = Listing(scratch_.File("real"));

  EXPECT_EQ(c.saved ? 0 : 1, SaveSettings(&settings));
  EXPECT_EQ(link, LinkOf(path_));
  if (c.fileExists) {
    EXPECT_EQ(expected, ReadWholeFile(file));
  }
  std::set<std::string> after = Listing(scratch_.File("real"));
  EXPECT_EQ(before, after);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostSaveLink, testing::ValuesIn(kLinkCases),
                         [](const testing::TestParamInfo<LinkCase>& info) {
                           return std::string(info.param.name);
                         });

// Under umask 0 all the same: a new file is 0644, and no file is left
// writable by others.
struct OwnerCase {
  const char* name;
  unsigned oldMode;      // of the old file, owned by 1234:1235; 0: none
  const char* sudoUid;   // SUDO_UID and SUDO_GID + 1, or null
  unsigned folderOwner;  // of the folder that the file is saved in
  unsigned uid, gid;     // the saved file's owner; 0: root's
  unsigned mode;
  bool portGroupFolder;  // the folder is root's shared one: the port
                         // group's (kGroupOfThePort), 2775
};

// The gid of a case that stands for the port group's, whatever its number.
constexpr unsigned kGroupOfThePort = 7777;

void PrintTo(const OwnerCase& c, std::ostream* out) {
  *out << c.name;
}

const OwnerCase kOwnerCases[] = {
    {"KeepsTheOldOwnerAndMode", 0640, nullptr, 0, 1234, 1235, 0640, false},
    {"KeepsTheOldOwnerUnderSudo", 0640, "4321", 0, 1234, 1235, 0640, false},
    {"TakesOthersWriteFromTheOldMode", 0666, nullptr, 0, 1234, 1235, 0664,
     false},
    {"NewFileUnderSudoInTheUsersFolderIsTheirs", 0, "4321", 4321, 4321, 4322,
     0644, false},
    {"NewFileUnderSudoInRootsFolderStaysRoots", 0, "4321", 0, 0, 0, 0644,
     false},
    {"NewFileUnderSudoInAThirdUsersFolderStaysRoots", 0, "4321", 1234, 0, 0,
     0644, false},
    {"NewFileWithoutSudoIsRoots", 0, nullptr, 4321, 0, 0, 0644, false},
    {"BadSudoUidLeavesRoot", 0, "43x", 4321, 0, 0, 0644, false},
    {"NewFileInThePortGroupsFolderIsTheGroupsToWrite", 0, nullptr, 0, 0,
     kGroupOfThePort, 0664, true},
    {"AMembersFileThereKeepsItsGroupsWrite", 0664, nullptr, 0, 1234, 1235, 0664,
     true},
};

class HostSaveOwner : public HostSave,
                      public testing::WithParamInterface<OwnerCase> {
 protected:
  void TearDown() override {
    unsetenv("SUDO_UID");
    unsetenv("SUDO_GID");
    umask(mask_);
  }
  mode_t mask_ = umask(0);
};

TEST_P(HostSaveOwner, GivesTheSavedFileItsOwner) {
  const OwnerCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give files away";
  if (c.oldMode != 0) {
    WriteWholeFile(path_, "[Old]\r\n");
    ASSERT_EQ(0, chown(path_.c_str(), 1234, 1235));
    ASSERT_EQ(0, chmod(path_.c_str(), c.oldMode));
  }
  if (c.sudoUid != nullptr) {
    setenv("SUDO_UID", c.sudoUid, 1);
    setenv("SUDO_GID", "4322", 1);
  }
  gid_t folderGroup = 0;
  if (c.portGroupFolder) {
    const struct group* group = getgrnam(kPortGroup);
    if (group == nullptr) GTEST_SKIP() << "no group " << kPortGroup;
    folderGroup = group->gr_gid;
  }
  ASSERT_EQ(0, chown(scratch_.File("").c_str(), c.folderOwner, folderGroup));
  if (c.portGroupFolder) {
    ASSERT_EQ(0, chmod(scratch_.File("").c_str(), 02775));
  }
  ASSERT_EQ(0, SaveSettings(&settings));
  struct stat info;
  ASSERT_EQ(0, stat(path_.c_str(), &info));
  EXPECT_EQ(c.uid, info.st_uid);
  EXPECT_EQ(c.gid == kGroupOfThePort ? folderGroup : c.gid, info.st_gid);
  EXPECT_EQ(c.mode, info.st_mode & 07777);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostSaveOwner, testing::ValuesIn(kOwnerCases),
                         [](const testing::TestParamInfo<OwnerCase>& info) {
                           return std::string(info.param.name);
                         });

// Root saves only over what it loaded (or last saved): a name changed
// meanwhile (another file, a link, a file where there was none, nothing
// where there was one) refuses the save and is left as it stands.
struct SwapCase {
  const char* name;
  bool fileAtLoad;
  const char* swap;  // a shell line in the scratch folder, after the load
  const char* said;  // in the one line that the refusal prints
};

void PrintTo(const SwapCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr char kChanged[] = "changed since it was read, nothing saved!";
constexpr char kCannotOpen[] = "for writing!";

const SwapCase kSwapCases[] = {
    {"AnotherFileMovedIn", true, "echo x >other && mv other dosmixer.cfg",
     kChanged},
    {"ALinkToAnotherFile", true,
     "echo x >victim && rm dosmixer.cfg && ln -s victim dosmixer.cfg",
     kChanged},
    {"ADanglingLink", true, "rm dosmixer.cfg && ln -s made dosmixer.cfg",
     kCannotOpen},
    {"AFileWhereThereWasNone", false, "echo x >dosmixer.cfg", kChanged},
    {"ALinkWhereThereWasNone", false,
     "echo x >victim && ln -s victim "
     "dosmixer.cfg",
     kChanged},
    {"RemovedSinceTheLoad", true, "rm dosmixer.cfg", kChanged},
};

class HostSaveSwap : public HostSave,
                     public testing::WithParamInterface<SwapCase> {};

TEST_P(HostSaveSwap, SavesOnlyOverTheFileLoaded) {
  const SwapCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "the check is root's";
  if (c.fileAtLoad) WriteWholeFile(path_, "[SoundBlaster]\r\nWaveVolume=2\r\n");
  LoadSettings(&settings);
  // The run's own saves count as what it loaded.
  for (int save = 0; c.fileAtLoad && save < 2; ++save) {
    ASSERT_EQ(0, SaveSettings(&settings));
  }
  ASSERT_EQ(0, system(c.swap));
  std::set<std::string> names = Listing(scratch_.File(""));
  std::string link = LinkOf(path_);
  std::string text = ReadWholeFile(path_);
  settings.WaveVolume = 7;
  TakeRecordedOutput();

  EXPECT_EQ(1, SaveSettings(&settings));
  EXPECT_NE(std::string::npos, TakeRecordedOutput().find(c.said));
  EXPECT_EQ(names, Listing(scratch_.File("")));
  EXPECT_EQ(link, LinkOf(path_));
  EXPECT_EQ(text, ReadWholeFile(path_));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostSaveSwap, testing::ValuesIn(kSwapCases),
                         [](const testing::TestParamInfo<SwapCase>& info) {
                           return std::string(info.param.name);
                         });

// A settings file that is another user's link ends the run at the load,
// with one line, before anything is touched.
TEST_F(HostSave, ALinkThatMayNotBeFollowedEndsTheLoad) {
  if (geteuid() != 0) GTEST_SKIP() << "the link rules are root's";
  std::string victim = scratch_.File("victim");
  WriteWholeFile(victim, "mine\n");
  ASSERT_EQ(0, symlink(victim.c_str(), path_.c_str()));
  ASSERT_EQ(0, lchown(path_.c_str(), 1234, 1234));
  EXPECT_EXIT(LoadSettings(&settings), testing::ExitedWithCode(1),
              "^27brt40t: refused .*/dosmixer.cfg: the link dosmixer.cfg "
              "belongs to user 1234, neither root nor the folder's owner "
              "\\(user 0\\)\n$");
  EXPECT_EQ("mine\n", ReadWholeFile(victim));
}

// A settings file that root may not read, though the walk reached it: a
// second name of root's file in another user's folder (a hard link, where
// protected_hardlinks is 0), or under sudo a file not the user's behind the
// name that they typed. The load ends with one line; nothing is read.
struct ReadRefusalCase {
  const char* name;
  const char* layout;  // a shell line in the scratch folder
  bool keptToTheUser;  // dosmixer.cfg is the name that the sudo user typed
  const char* why;     // the line's end
};

void PrintTo(const ReadRefusalCase& c, std::ostream* out) {
  *out << c.name;
}

const ReadRefusalCase kReadRefusals[] = {
    {"ASecondNameOfRootsFileInAUsersFolder",
     "printf '[SoundBlaster]\\r\\nWaveVolume=7\\r\\n' >v && chmod 600 v && "
     "ln v dosmixer.cfg && chown 1234 .",
     false, "it has more than one name \\(a hard link\\)"},
    {"UnderSudoRootsFileForTheUsersName",
     "printf '[SoundBlaster]\\r\\nWaveVolume=7\\r\\n' >dosmixer.cfg", true,
     "it belongs to user 0, not to user 1234"},
};

class HostReadRefusal : public HostSave,
                        public testing::WithParamInterface<ReadRefusalCase> {
 protected:
  void TearDown() override {
    unsetenv("SUDO_UID");
    unsetenv("SUDO_GID");
    KeepToInvokingUsersFiles(nullptr);
  }
};

TEST_P(HostReadRefusal, EndsTheLoad) {
  const ReadRefusalCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "these rules are root's";
  ASSERT_EQ(0, system(c.layout));
  if (c.keptToTheUser) {
    setenv("SUDO_UID", "1234", 1);
    setenv("SUDO_GID", "1234", 1);
    KeepToInvokingUsersFiles(configPath);
  }
  EXPECT_EXIT(
      LoadSettings(&settings), testing::ExitedWithCode(1),
      std::string("^27brt40t: refused .*/dosmixer.cfg: ") + c.why + "\n$");
}

INSTANTIATE_TEST_SUITE_P(Cases, HostReadRefusal,
                         testing::ValuesIn(kReadRefusals), CaseName());

// system.ini gives the WSS port only when no one but its owner, the user
// or root, can have written it.
struct SystemIniCase {
  const char* name;
  unsigned owner;
  unsigned mode;
  const char* sudoUid;  // null: root itself
  bool used;
};

void PrintTo(const SystemIniCase& c, std::ostream* out) {
  *out << c.name;
}

const SystemIniCase kSystemIniCases[] = {
    {"RootsFile", 0, 0644, nullptr, true},
    {"RootsFileThatTheGroupMayWrite", 0, 0664, nullptr, false},
    {"RootsFileThatAnyoneMayWrite", 0, 0646, nullptr, false},
    {"AnotherUsersFile", 1234, 0644, nullptr, false},
    {"TheSudoUsersFile", 1234, 0644, "1234", true},
    {"TheSudoUsersFileThatTheGroupMayWrite", 1234, 0664, "1234", false},
    {"AThirdUsersFileUnderSudo", 4321, 0644, "1234", false},
};

class HostSystemIni : public testing::TestWithParam<SystemIniCase> {
 protected:
  void TearDown() override {
    unsetenv("SUDO_UID");
    unsetenv("SUDO_GID");
  }
};

TEST_P(HostSystemIni, CountsOnlyWhenNoOneElseCouldWriteIt) {
  const SystemIniCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file away";
  ScratchDirectory scratch;
  WriteWholeFile("system.ini", "[QBRVESTA.DRV]\r\nIOADDRESS=1328\r\n");
  ASSERT_EQ(0, chown("system.ini", c.owner, c.owner));
  ASSERT_EQ(0, chmod("system.ini", c.mode));
  if (c.sudoUid != nullptr) {
    setenv("SUDO_UID", c.sudoUid, 1);
    setenv("SUDO_GID", c.sudoUid, 1);
  }
  ResetSettingsGlobals();
  CopyText(configPath, scratch.File("dosmixer.cfg").c_str(),
           kConfigPathCapacity);
  LoadSettings(&settings);
  EXPECT_EQ(c.used ? 0x530 : 0, settings.SSAddr);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostSystemIni,
                         testing::ValuesIn(kSystemIniCases),
                         [](const testing::TestParamInfo<SystemIniCase>& info) {
                           return std::string(info.param.name);
                         });

// Two processes save different records at the same moment: the file is
// always one of them whole, and no temporary file is left.
TEST_F(HostSave, TwoSavesAtOnceLeaveOneWholeFile) {
  settings.WaveVolume = 1;
  CopyText(VidName, "FIRST", kNameCapacity);
  std::string first = Expected();
  settings.WaveVolume = 2;
  CopyText(VidName, "THE SECOND ONE", kNameCapacity);
  std::string second = Expected();
  for (int trial = 0; trial < 50; ++trial) {
    int ready[2];
    ASSERT_EQ(0, pipe(ready));
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
      children[i] = fork();
      ASSERT_GE(children[i], 0);
      if (children[i] == 0) {
        settings.WaveVolume = static_cast<uint16_t>(i + 1);
        CopyText(VidName, i == 0 ? "FIRST" : "THE SECOND ONE", kNameCapacity);
        close(ready[1]);
        char go;
        if (read(ready[0], &go, 1) < 0) _exit(3);
        _exit(SaveSettings(&settings));
      }
    }
    close(ready[0]);
    close(ready[1]);  // both start now
    for (pid_t child : children) {
      int status;
      ASSERT_EQ(child, waitpid(child, &status, 0));
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << trial;
    }
    std::string saved = ReadWholeFile(path_);
    EXPECT_TRUE(saved == first || saved == second) << "trial " << trial;
    EXPECT_EQ(std::set<std::string>{"dosmixer.cfg"},
              Listing(scratch_.File("")));
  }
}

// A save killed at any moment leaves no name but the settings file's, once
// the next save has run: with files that have no name until they are
// whole, and on a file system without them.
struct KillCase {
  const char* name;
  bool unnamedMissing;
};

void PrintTo(const KillCase& c, std::ostream* out) {
  *out << c.name;
}

const KillCase kKillCases[] = {{"UnnamedFiles", false}, {"NamedFiles", true}};

class HostSaveKilled : public HostSave,
                       public testing::WithParamInterface<KillCase> {
 protected:
  void TearDown() override { unnamedFilesMissing = false; }
};

TEST_P(HostSaveKilled, LeavesNoStrayNames) {
  unnamedFilesMissing = GetParam().unnamedMissing;
  std::string expected = Expected();
  for (int trial = 0; trial < 100; ++trial) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) SaveSettings(&settings);
    }
    usleep(static_cast<useconds_t>(300 + trial * 37 % 1700));
    kill(child, SIGKILL);
    ASSERT_EQ(child, waitpid(child, nullptr, 0));
  }
  ASSERT_EQ(0, SaveSettings(&settings));
  EXPECT_EQ(expected, ReadWholeFile(path_));
  EXPECT_EQ(std::set<std::string>{"dosmixer.cfg"}, Listing(scratch_.File("")));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostSaveKilled, testing::ValuesIn(kKillCases),
                         [](const testing::TestParamInfo<KillCase>& info) {
                           return std::string(info.param.name);
                         });

// A signal that ends a run from outside (a service stopped, a terminal
// closed, Ctrl-C) while a save has its temporary file waits for the rename
// or the removal: the folder holds the settings file alone at once, with
// no later save to sweep it, and the file is whole.
struct SignalCase {
  const char* name;
  int signal;
  bool unnamedMissing;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
  *out << c.name;
}

const SignalCase kSignalCases[] = {
    {"TermNamed", SIGTERM, true},
    {"IntNamed", SIGINT, true},
    {"HupNamed", SIGHUP, true},
    {"TermUnnamed", SIGTERM, false},
};

class HostSaveSignalled : public HostSave,
                          public testing::WithParamInterface<SignalCase> {
 protected:
  void TearDown() override { unnamedFilesMissing = false; }
};

TEST_P(HostSaveSignalled, LeavesNoTemporaryName) {
  const SignalCase& c = GetParam();
  unnamedFilesMissing = c.unnamedMissing;
  std::string expected = Expected();
  ASSERT_EQ(0, SaveSettings(&settings));
  for (int trial = 0; trial < 100; ++trial) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(c.signal, SIG_DFL);
      for (;;) SaveSettings(&settings);
    }
    usleep(static_cast<useconds_t>(300 + trial * 37 % 1700));
    kill(child, c.signal);
    int status;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal);
    ASSERT_EQ(std::set<std::string>{"dosmixer.cfg"}, Listing(scratch_.File("")))
        << "trial " << trial;
    ASSERT_EQ(expected, ReadWholeFile(path_));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostSaveSignalled,
                         testing::ValuesIn(kSignalCases),
                         [](const testing::TestParamInfo<SignalCase>& info) {
                           return std::string(info.param.name);
                         });

// What a save sweeps away: only names in the form that its own saves give,
// for its own file, of a process that is gone, and only regular files that
// no one holds locked. "{dead}" is a process that has ended, "{live}" this
// one.
enum class EntryKind { kFile, kLockedFile, kDirectory, kLink };

struct SweepCase {
  const char* name;
  const char* entry;
  EntryKind kind;
  bool removed;
};

void PrintTo(const SweepCase& c, std::ostream* out) {
  *out << c.name;
}

const SweepCase kSweepCases[] = {
    {"KilledSave", ".dosmixer.cfg.{dead}.0.1f2e", EntryKind::kFile, true},
    {"RunningSave", ".dosmixer.cfg.{live}.3.a0", EntryKind::kFile, false},
    {"LockStillHeld", ".dosmixer.cfg.{dead}.1.2b", EntryKind::kLockedFile,
     false},
    {"AnotherFilesSave", ".mixer.cfg.{dead}.0.1f", EntryKind::kFile, false},
    {"NotOurForm", ".dosmixer.cfg.{dead}.x.1f", EntryKind::kFile, false},
    {"MoreBehind", ".dosmixer.cfg.{dead}.0.1f.old", EntryKind::kFile, false},
    {"NoDot", "dosmixer.cfg.{dead}.0.1f", EntryKind::kFile, false},
    {"Directory", ".dosmixer.cfg.{dead}.0.1f", EntryKind::kDirectory, false},
    {"Link", ".dosmixer.cfg.{dead}.0.1f", EntryKind::kLink, false},
};

class HostSaveSweep : public HostSave,
                      public testing::WithParamInterface<SweepCase> {};

pid_t EndedProcess() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

std::string Replaced(std::string text, const std::string& from,
                     const std::string& to) {
  size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_P(HostSaveSweep, RemovesOnlyWhatKilledSavesLeft) {
  const SweepCase& c = GetParam();
  std::string entry =
      Replaced(c.entry, "{dead}", std::to_string(EndedProcess()));
  entry = Replaced(entry, "{live}", std::to_string(getpid()));
  std::string path = scratch_.File(entry);
  WriteWholeFile(scratch_.File("victim"), "mine\n");
  int held = -1;
  switch (c.kind) {
    case EntryKind::kFile:
      WriteWholeFile(path, "[Half");
      break;
    case EntryKind::kLockedFile:
      WriteWholeFile(path, "[Half");
      held = open(path.c_str(), O_RDONLY);
      ASSERT_EQ(0, flock(held, LOCK_EX));
      break;
    case EntryKind::kDirectory:
      ASSERT_EQ(0, mkdir(path.c_str(), 0700));
      break;
    case EntryKind::kLink:
      ASSERT_EQ(0, symlink("victim", path.c_str()));
      break;
  }

  ASSERT_EQ(0, SaveSettings(&settings));
  if (held >= 0) close(held);
  std::set<std::string> expected = {"dosmixer.cfg", "victim"};
  if (!c.removed) expected.insert(entry);
  EXPECT_EQ(expected, Listing(scratch_.File("")));
  EXPECT_EQ("mine\n", ReadWholeFile(scratch_.File("victim")));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostSaveSweep, testing::ValuesIn(kSweepCases),
                         [](const testing::TestParamInfo<SweepCase>& info) {
                           return std::string(info.param.name);
                         });

// A save replaces only a regular file, or makes one where nothing stands:
// anything else under the name, directly or through a link, refuses it with
// one line and stays as it is. Devices can be made by root alone.
struct OddSaveCase {
  const char* name;
  const char* make;  // a shell command run in the scratch directory
  bool rootOnly;
};

void PrintTo(const OddSaveCase& c, std::ostream* out) {
  *out << c.name;
}

const OddSaveCase kOddSaveCases[] = {
    {"Fifo", "mkfifo dosmixer.cfg", false},
    {"LinkToFifo", "mkfifo pipe && ln -s pipe dosmixer.cfg", false},
    {"Directory", "mkdir dosmixer.cfg", false},
    {"Socket",
     "python3 -c 'import socket; "
     "socket.socket(socket.AF_UNIX).bind(\"dosmixer.cfg\")'",
     false},
    {"Device", "mknod dosmixer.cfg c 1 3", true},
    {"LinkToDevice", "mknod devnode c 1 3 && ln -s devnode dosmixer.cfg", true},
};

class HostSaveOdd : public HostSave,
                    public testing::WithParamInterface<OddSaveCase> {};

TEST_P(HostSaveOdd, RefusesAllButARegularFile) {
  const OddSaveCase& c = GetParam();
  if (c.rootOnly && geteuid() != 0) GTEST_SKIP() << "needs root for mknod";
  ASSERT_EQ(0, system(c.make));
  std::set<std::string> names = Listing(scratch_.File(""));
  struct stat before;
  ASSERT_EQ(0, stat(path_.c_str(), &before));
  TakeRecordedOutput();

  EXPECT_EQ(1, SaveSettings(&settings));
  EXPECT_EQ("\r\nError, configuration file \"" + path_ +
                "\" is not a regular file, nothing saved!\n\r",
            TakeRecordedOutput());
  struct stat after;
  ASSERT_EQ(0, stat(path_.c_str(), &after));
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_mode, after.st_mode);
  EXPECT_EQ(names, Listing(scratch_.File("")));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostSaveOdd, testing::ValuesIn(kOddSaveCases),
                         [](const testing::TestParamInfo<OddSaveCase>& info) {
                           return std::string(info.param.name);
                         });

// Names that are no regular file read as no file, at once: a FIFO with no
// writer, a device that never ends, a directory.
struct ReadCase {
  const char* name;
  const char* make;  // a shell command run in the scratch directory
};

void PrintTo(const ReadCase& c, std::ostream* out) {
  *out << c.name;
}

const ReadCase kReadCases[] = {
    {"Fifo", "mkfifo dosmixer.cfg"},
    {"LinkToDevZero", "ln -s /dev/zero dosmixer.cfg"},
    {"Directory", "mkdir dosmixer.cfg"},
};

class HostRead : public testing::TestWithParam<ReadCase> {};

TEST_P(HostRead, ReadsAsNoFile) {
  ScratchDirectory scratch;
  ASSERT_EQ(0, system(GetParam().make));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(5);  // a lookup that waits fails the case instead of the run
    uint16_t value = 7;
    uint16_t result = GetProfileValue("dosmixer.cfg", "ADDR", "SSADDR",
                                      kProfileHex, &value, sizeof value);
    _exit(result == 1 && value == 7 ? 0 : 1);
  }
  int status;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(0, WEXITSTATUS(status));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostRead, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
