#include "platform/host/privilege/port_trace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/support/case_names.h"
#include "tests/support/settings_files.h"

namespace {

class PortTraceTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/port_trace_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    folder = pattern;
    path = folder + "/t.trace";
  }
  void TearDown() override {
    CloseTraceSink(&sink);
    unlink(path.c_str());
    rmdir(folder.c_str());
  }
  bool Follow(const std::string& name) {
    error[0] = '\0';
    return FollowTraceFile(&sink, name.c_str(), error, sizeof(error));
  }
  std::string Contents() {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string folder, path;
  TraceSink sink;
  char error[1200];
};

TEST_F(PortTraceTest, AppendsOneLinePerAccess) {
  std::ofstream(path) << "earlier\n";
  ASSERT_TRUE(Follow(path));
  WriteTraceLine(&sink, kCycleOutByte, 0x224, 0x04);
  WriteTraceLine(&sink, kCycleInByte, 0x225, 0xCC);
  WriteTraceLine(&sink, kCycleOutWord, 0x532, 0x1234);
  WriteTraceLine(&sink, kCycleInWord, 0x532, 0xFFFF);
  EXPECT_EQ(
      "earlier\noutb 0224 04\ninb 0225 cc\noutw 0532 1234\ninw 0532 ffff\n",
      Contents());
}

// Removed while in use: the next access makes the file again by its name.
TEST_F(PortTraceTest, FollowsTheNameAfterTheFileIsRemoved) {
  ASSERT_TRUE(Follow(path));
  WriteTraceLine(&sink, kCycleOutByte, 0x224, 0x04);
  ASSERT_EQ(0, unlink(path.c_str()));
  ASSERT_TRUE(Follow(path));
  WriteTraceLine(&sink, kCycleOutByte, 0x224, 0x22);
  EXPECT_EQ("outb 0224 22\n", Contents());
}

TEST_F(PortTraceTest, FollowsTheNameToAFileMovedIntoItsPlace) {
  ASSERT_TRUE(Follow(path));
  std::string other = folder + "/other";
  std::ofstream(other) << "new\n";
  ASSERT_EQ(0, rename(other.c_str(), path.c_str()));
  ASSERT_TRUE(Follow(path));
  WriteTraceLine(&sink, kCycleInByte, 0x225, 0x01);
  EXPECT_EQ("new\ninb 0225 01\n", Contents());
}

// A FIFO is refused at once, with or without a reader, and stays refused
// (no line per access) until the name changes.
TEST_F(PortTraceTest, RefusesAFifoWithoutWaiting) {
  ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
  for (bool reader : {false, true}) {
    int readEnd = reader ? open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    CloseTraceSink(&sink);
    sink.refused[0] = '\0';
    EXPECT_FALSE(Follow(path));
    EXPECT_EQ("cannot write the port trace to " + path + ": it is a FIFO",
              std::string(error));
    EXPECT_TRUE(Follow(path));  // refused quietly from now on
    EXPECT_EQ(-1, sink.fd);
    if (readEnd >= 0) close(readEnd);
  }
  unlink(path.c_str());
  EXPECT_TRUE(Follow(""));
  EXPECT_TRUE(Follow(path));  // named again after "off": tried again
  EXPECT_GE(sink.fd, 0);
}

TEST_F(PortTraceTest, AFileThatCannotBeOpenedIsNamed) {
  std::string missing = folder + "/no/such/dir";
  EXPECT_FALSE(Follow(missing));
  EXPECT_EQ("cannot write the port trace to " + missing +
                ": No such file or directory",
            std::string(error));
}

// Root appends to no file that another user could have put under the name:
// no link that it may not follow, no file of a third user, no second name
// of a file of the system, no device; under sudo, none of root's either.
// A new trace under sudo is the user's, in a folder of theirs.
struct TraceFileCase {
  const char* name;
  const char* layout;   // a shell line in the folder of t.trace
  const char* sudoUid;  // SUDO_UID and SUDO_GID, or null
  const char* why;      // the refusal's reason; null: the trace opens
  unsigned owner;       // of the trace that opens
};

void PrintTo(const TraceFileCase& c, std::ostream* out) {
  *out << c.name;
}

#define THEIRS "chown 1234 . && "

const TraceFileCase kTraceFileCases[] = {
    {"NewFileIsRoots", "true", nullptr, nullptr, 0},
    {"NewFileUnderSudoIsTheUsers", THEIRS "true", "1234", nullptr, 1234},
    {"NewFileUnderSudoInRootsFolder", "true", "1234",
     "under sudo a new file goes only in a folder of yours", 0},
    {"RootsFileUnderSudo", "touch t.trace", "1234",
     "it belongs to user 0, not to user 1234", 0},
    {"ADevice", "mknod t.trace c 1 3", nullptr, "it is no regular file", 0},
    {"TheSudoUsersFile", "touch t.trace && chown 1234 t.trace", "1234", nullptr,
     1234},
    {"AThirdUsersFile", "touch t.trace && chown 4321 t.trace", "1234",
     "it belongs to user 4321, not to user 1234", 0},
    {"ASecondNameOfAFile", "touch v && ln v t.trace", nullptr,
     "it has more than one name (a hard link)", 0},
    {"AnotherUsersLink", "touch v && ln -s v t.trace && chown -h 1234 t.trace",
     nullptr,
     "the link t.trace belongs to user 1234, neither root nor the folder's "
     "owner (user 0)",
     0},
    {"TheFolderOwnersLinkToRootsFile",
     THEIRS "touch v && ln -s v t.trace && chown -h 1234 t.trace", "1234",
     "a link of user 1234 leads to v, which is user 0's", 0},
    {"ADanglingLink", "ln -s gone t.trace", nullptr,
     "it is a link to gone, which does not exist", 0},
};

class TraceFileTest : public testing::TestWithParam<TraceFileCase> {
 protected:
  void TearDown() override {
    CloseTraceSink(&sink_);
    unsetenv("SUDO_UID");
    unsetenv("SUDO_GID");
  }
  TraceSink sink_;
};

TEST_P(TraceFileTest, AppendsOnlyToAFileOfRootOrTheUser) {
  const TraceFileCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "these rules are root's";
  ScratchDirectory scratch;
  ASSERT_EQ(0, system(c.layout));
  if (c.sudoUid != nullptr) {
    setenv("SUDO_UID", c.sudoUid, 1);
    setenv("SUDO_GID", c.sudoUid, 1);
  }
  std::string path = scratch.File("t.trace");
  char error[1200] = "";
  bool opened = FollowTraceFile(&sink_, path.c_str(), error, sizeof(error));
  if (c.why != nullptr) {
    EXPECT_FALSE(opened);
    EXPECT_EQ("cannot write the port trace to " + path + ": " + c.why,
              std::string(error));
    std::string other = ReadWholeFile(scratch.File("v"));
    EXPECT_TRUE(other == "" || other == "(missing)") << other;
    return;
  }
  ASSERT_TRUE(opened) << error;
  WriteTraceLine(&sink_, kCycleOutByte, 0x224, 0x04);
  struct stat info;
  ASSERT_EQ(0, stat(path.c_str(), &info));
  EXPECT_EQ(c.owner, info.st_uid);
  EXPECT_EQ("outb 0224 04\n", ReadWholeFile(path));
}

INSTANTIATE_TEST_SUITE_P(Cases, TraceFileTest,
                         testing::ValuesIn(kTraceFileCases), CaseName());

// The trace's name swapped mid-run for a link of the folder's owner to a
// file of root's: nothing more is appended anywhere.
TEST_F(PortTraceTest, RefusesALinkPutInItsPlaceMidRun) {
  if (geteuid() != 0) GTEST_SKIP() << "these rules are root's";
  std::string victim = folder + "/victim";
  std::ofstream(victim) << "root's\n";
  ASSERT_EQ(0, chown(folder.c_str(), 1234, 1234));
  ASSERT_TRUE(Follow(path));
  WriteTraceLine(&sink, kCycleOutByte, 0x224, 0x04);
  ASSERT_EQ(0, unlink(path.c_str()));
  ASSERT_EQ(0, symlink("victim", path.c_str()));
  ASSERT_EQ(0, lchown(path.c_str(), 1234, 1234));
  EXPECT_FALSE(Follow(path));
  WriteTraceLine(&sink, kCycleOutByte, 0x224, 0x22);
  std::ifstream in(victim);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ("root's\n", text.str());
  unlink(victim.c_str());
}

}  // namespace
