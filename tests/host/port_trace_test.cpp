/*
 * Gives each test its own temporary folder, points a trace sink at a name there with
 * FollowTraceFile, writes port accesses through it and reads the file back. Follow comes before
 * the writes, and again once the name leads elsewhere, since that call is what moves the sink to
 * the file now under the name.
 */
#include "platform/host/port_trace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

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
    // rmdir removes only an empty folder, so the trace file goes first; a test that leaves another
    // file there would leave the folder behind too.
    CloseTraceSink(&sink);
    unlink(path.c_str());
    rmdir(folder.c_str());
  }
  bool Follow(const std::string& name) {
    error[0] = '\0';
    return FollowTraceFile(&sink, name.c_str(), error, sizeof(error));
  }
  std::string Contents() {
    // Opened by name and not through the sink's descriptor, so it shows the file the name leads to
    // now.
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
    // A non-blocking read end opens without a writer. Both rounds matter: a non-blocking open for
    // writing fails on a FIFO that has no reader but succeeds once there is one, so a failed open
    // cannot be the sole ground for refusal.
    int readEnd = reader ? open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    CloseTraceSink(&sink);
    // Drops the refusal remembered from the round before, which would make the next Follow return
    // true without a message.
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
  // A quiet refusal returns true as well, so it is the descriptor that shows the file was opened.
  EXPECT_GE(sink.fd, 0);
}

TEST_F(PortTraceTest, AFileThatCannotBeOpenedIsNamed) {
  std::string missing = folder + "/no/such/dir";
  EXPECT_FALSE(Follow(missing));
  EXPECT_EQ("cannot write the port trace to " + missing +
                ": No such file or directory",
            std::string(error));
}

}  // namespace
