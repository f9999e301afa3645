// The open of a user's name: what stands there is checked before it is
// opened, and something that is no regular file is never opened at all,
// which inotify sees (an O_PATH look is no open to it). The rules as root
// sees them, and every user of the open: the trace, the settings, the
// simulated card; each in a folder that only root may change (the walk's
// own look holds) and in one that everyone may write (the look through
// O_PATH, then the same inode).
#include "platform/host/privilege/user_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "base/clib.h"
#include "platform/host/privilege/port_trace.h"
#include "sim/card_state_file.h"
#include "tests/support/case_names.h"
#include "tests/support/settings_files.h"

namespace {

struct RuleCase {
  const char* name;
  const char* layout;  // a shell line in the scratch folder; u/ is 1234's
  const char* path;
  FileRules rules;
  const char* why;  // the refusal; null: opens
};

void PrintTo(const RuleCase& c, std::ostream* out) {
  *out << c.name;
}

#define THEIRS "mkdir u && chown 1234 u && "
constexpr FileRules kPlain = {};
constexpr FileRules kNoSecondName = {SecondNames::kRefused, kAnyFileOwner,
                                     false, false};
constexpr FileRules kUsersOnly = {SecondNames::kOnlyTheFolderOwners, 1234,
                                  false, false};
constexpr FileRules kOwnerWritesOnly = {SecondNames::kOnlyTheFolderOwners,
                                        kAnyFileOwner, true, false};

const RuleCase kRuleCases[] = {
    {"AFile", "touch f", "f", kPlain, nullptr},
    {"AFifo", "mkfifo f", "f", kPlain, "it is a FIFO"},
    {"ADevice", "mknod f c 1 3", "f", kPlain, "it is no regular file"},
    {"AFolder", "mkdir f", "f", kPlain, "it is no regular file"},
    {"AFileInAFolderEveryoneMayWrite", "mkdir s && chmod 1777 s && touch s/f",
     "s/f", kPlain, nullptr},
    {"AFifoInAFolderEveryoneMayWrite", "mkdir s && chmod 1777 s && mkfifo s/f",
     "s/f", kPlain, "it is a FIFO"},
    {"ASecondNameOfRootsFileInAUsersFolder", THEIRS "touch v && ln v u/f",
     "u/f", kPlain, "it has more than one name (a hard link)"},
    {"ASecondNameOfTheFolderOwnersFile",
     THEIRS "touch u/v && chown 1234 u/v && ln u/v u/f", "u/f", kPlain,
     nullptr},
    {"ASecondNameInRootsFolder", "touch v && ln v f", "f", kPlain, nullptr},
    {"ASecondNameInRootsFolderThatAGroupMayWrite",
     "mkdir g && chmod 2775 g && touch v && ln v g/f", "g/f", kPlain,
     "it has more than one name (a hard link)"},
    {"NoSecondNameAtAll", "touch v && ln v f", "f", kNoSecondName,
     "it has more than one name (a hard link)"},
    {"TheOwnerAsked", THEIRS "touch u/f && chown 1234 u/f", "u/f", kUsersOnly,
     nullptr},
    {"AnotherOwner", "touch f", "f", kUsersOnly,
     "it belongs to user 0, not to user 1234"},
    {"OthersMayWrite", "touch f && chmod 666 f", "f", kOwnerWritesOnly,
     "others may write it"},
};

class UserFileRules : public testing::TestWithParam<RuleCase> {};

TEST_P(UserFileRules, OpensOnlyWhatTheRulesAllow) {
  const RuleCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "these rules are root's";
  ScratchDirectory scratch;
  ASSERT_EQ(0, system(c.layout));
  struct stat info;
  PathEnd end;
  char reason[kPathReasonCapacity] = "";
  int fd = OpenUserFile(c.path, O_RDONLY | O_NONBLOCK, c.rules, &info, &end,
                        reason, sizeof reason);
  EXPECT_EQ(PathEnd::kFile, end);
  if (c.why == nullptr) {
    EXPECT_GE(fd, 0) << reason;
    if (fd >= 0) close(fd);
  } else {
    EXPECT_EQ(kFileRefused, fd);
    EXPECT_EQ(std::string(c.why), reason);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, UserFileRules, testing::ValuesIn(kRuleCases),
                         CaseName());

// Each user of a name, given one that is no regular file: refused, the
// line in said (empty for the settings, which read such a name as none).
using NameUse = bool (*)(const std::string& path, std::string* said);

bool UseForTrace(const std::string& path, std::string* said) {
  TraceSink sink;
  char error[1200] = "";
  bool opened = FollowTraceFile(&sink, path.c_str(), error, sizeof error);
  CloseTraceSink(&sink);
  *said = error;
  return !opened;
}

bool UseForSettings(const std::string& path, std::string* said) {
  TextFile* file = OpenTextFile(path.c_str(), "rt");
  if (file != nullptr) CloseTextFile(file);
  said->clear();
  return file == nullptr;
}

bool UseForCard(const std::string& path, std::string* said) {
  char error[1200] = "";
  CardState* card = OpenCardState(path.c_str(), error, sizeof error);
  if (card != nullptr) munmap(card, sizeof(CardState));
  *said = error;
  return card == nullptr;
}

struct NeverOpenedCase {
  const char* name;
  const char* make;  // what stands under "f"
  NameUse use;
  const char* said;  // the line, "$" for the name; "" for none
};

void PrintTo(const NeverOpenedCase& c, std::ostream* out) {
  *out << c.name;
}

#define DEVICE "mknod f c 1 3"
#define NOT_REGULAR ": it is no regular file"

const NeverOpenedCase kNeverOpened[] = {
    {"TraceToAFifo", "mkfifo f", UseForTrace,
     "cannot write the port trace to $: it is a FIFO"},
    {"TraceToADevice", DEVICE, UseForTrace,
     "cannot write the port trace to $" NOT_REGULAR},
    {"SettingsFromAFifo", "mkfifo f", UseForSettings, ""},
    {"SettingsFromADevice", DEVICE, UseForSettings, ""},
    {"CardFromAFifo", "mkfifo f", UseForCard,
     "cannot open card state file $: it is a FIFO"},
    {"CardFromADevice", DEVICE, UseForCard,
     "cannot open card state file $" NOT_REGULAR},
};

class NeverOpened : public testing::TestWithParam<NeverOpenedCase> {};

// Makes what c names under folder/f and checks that its use refuses it
// without opening it.
void ExpectRefusedUnopened(const NeverOpenedCase& c,
                           const std::string& folder) {
  std::string make = "cd " + folder + " && " + c.make;
  ASSERT_EQ(0, system(make.c_str()));
  std::string path = folder + "/f";
  int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, path.c_str(), IN_OPEN), 0);
  std::string said;
  alarm(5);  // an open that waits fails the case
  EXPECT_TRUE(c.use(path, &said));
  alarm(0);
  std::string want;
  for (const char* p = c.said; *p != '\0'; ++p) {
    want += *p == '$' ? path : std::string(1, *p);
  }
  EXPECT_EQ(want, said);
  char events[512];
  EXPECT_LT(read(watch, events, sizeof events), 0) << "it was opened";
  close(watch);
}

TEST_P(NeverOpened, IsRefusedWithoutAnOpen) {
  if (geteuid() != 0) GTEST_SKIP() << "mknod needs root";
  ScratchDirectory scratch;
  ASSERT_EQ(0, system("mkdir shared && chmod 1777 shared"));
  for (const char* folder : {".", "shared"}) {
    SCOPED_TRACE(folder);
    ExpectRefusedUnopened(GetParam(), scratch.File(folder));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NeverOpened, testing::ValuesIn(kNeverOpened),
                         CaseName());

// What stands under the name changes between the walk's look and the open
// (an editor's save, a removal, a FIFO moved in): the open takes what
// stands there at the open, as a look at that moment would, in a folder
// that only root may change, in one that everyone may write and in a
// user's own.
struct ChangeCase {
  const char* name;
  const char* change;  // a shell line in the folder, between walk and open
  int fd;              // >= 0: opened, reading "new"; else what is given
  const char* why;     // the reason for a refusal
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
  *out << c.name;
}

const ChangeCase kChangeCases[] = {
    {"RenamedOver", "echo new >g && mv g f", 0, nullptr},
    {"Removed", "rm f", kFileUnopened, nullptr},
    {"AFifoMovedIn", "mkfifo g && mv g f", kFileRefused, "it is a FIFO"},
};

class ChangedBeforeTheOpen : public testing::TestWithParam<ChangeCase> {};

void ExpectOpenOfTheChange(const ChangeCase& c, const std::string& folder) {
  std::string path = folder + "/f";
  WriteWholeFile(path, "old\n");
  ResolvedName file;
  ASSERT_EQ(PathEnd::kFile, ResolveUserPath(path.c_str(), &file));
  std::string change = "cd " + folder + " && " + c.change;
  ASSERT_EQ(0, system(change.c_str()));
  struct stat info;
  char reason[kPathReasonCapacity] = "";
  alarm(5);  // an open that waits fails the case
  int fd = OpenCheckedFile(file, O_RDONLY | O_NONBLOCK, FileRules(), &info,
                           reason, sizeof reason);
  alarm(0);
  ReleaseResolvedName(&file);
  if (c.fd >= 0) {
    ASSERT_GE(fd, 0) << reason;
    char text[8] = "";
    EXPECT_EQ(4, read(fd, text, sizeof text));
    EXPECT_EQ(std::string("new\n"), std::string(text, 4));
    EXPECT_TRUE(S_ISREG(info.st_mode));
    close(fd);
    return;
  }
  EXPECT_EQ(c.fd, fd);
  if (c.why != nullptr) {
    EXPECT_EQ(std::string(c.why), reason);
  }
  if (c.fd == kFileUnopened) {
    EXPECT_EQ(0u, info.st_mode) << "a status kept";
  }
}

TEST_P(ChangedBeforeTheOpen, OpensWhatStandsThereAtTheOpen) {
  if (geteuid() != 0) GTEST_SKIP() << "the folders are root's and a user's";
  ScratchDirectory scratch;
  ASSERT_EQ(0, system("mkdir shared && chmod 1777 shared && "
                      "mkdir u && chown 1234 u"));
  for (const char* folder : {".", "shared", "u"}) {
    SCOPED_TRACE(folder);
    ExpectOpenOfTheChange(GetParam(), scratch.File(folder));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangedBeforeTheOpen,
                         testing::ValuesIn(kChangeCases), CaseName());

}  // namespace
