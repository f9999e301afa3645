// The host's line reader against a reference that takes one byte at a
// time: a CR LF read as LF, a CR alone kept, a long line cut at the
// capacity (a CR there still taking its LF), NUL bytes kept, and each of
// these where the reader's 4096-byte reads end.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/clib.h"
#include "tests/support/case_names.h"
#include "tests/support/settings_files.h"

namespace {

constexpr size_t kReadChunk = 4096;

// The lines as a reader of one byte at a time gives them: at most
// capacity - 1 bytes each, a line feed ending one.
std::vector<std::string> ReferenceLines(const std::string& text, int capacity) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (;;) {
    std::string line;
    while (static_cast<int>(line.size()) < capacity - 1 && at < text.size()) {
      char c = text[at++];
      if (c == '\r' && at < text.size() && text[at] == '\n') c = text[at++];
      line += c;
      if (c == '\n') break;
    }
    if (line.empty()) return lines;
    lines.push_back(line);
  }
}

// The lines as ReadTextLine gives them, each up to its first NUL as the
// callers see it, and the length it reports.
std::vector<std::string> ReadLines(const std::string& path, int capacity) {
  std::vector<std::string> lines;
  TextFile* file = OpenTextFile(path.c_str(), "rt");
  EXPECT_NE(file, nullptr) << path;
  if (file == nullptr) return lines;
  std::vector<char> buffer(capacity + 1, '#');
  while (ReadTextLine(file, buffer.data(), capacity) != 0) {
    lines.push_back(buffer.data());
    EXPECT_EQ('#', buffer[capacity]) << "wrote past the capacity";
  }
  EXPECT_EQ('\0', buffer[0]) << "the end leaves an empty line";
  CloseTextFile(file);
  return lines;
}

// The reference cut at each line's first NUL, as a C string shows it.
std::vector<std::string> AsShown(std::vector<std::string> lines) {
  for (std::string& line : lines) line = line.c_str();
  return lines;
}

struct LinesCase {
  const char* name;
  std::string text;
  int capacity;
};

void PrintTo(const LinesCase& c, std::ostream* out) {
  *out << c.name;
}

std::string Filled(size_t count, const std::string& then) {
  return std::string(count, 'x') + then;
}

const LinesCase kLinesCases[] = {
    {"empty_file", "", 512},
    {"crlf_and_lf", "[Addr]\r\nSSAddr=530\nSBAddr=220\r\n", 512},
    {"lone_cr_kept", "a\rb\r\rc\r\n\r", 512},
    {"no_last_line_end", "a=1\r\nb=2", 512},
    {"nul_in_a_line", std::string("ab\0cd\r\nef\n", 10), 512},
    {"long_line_cut", Filled(1200, "\r\nnext\n"), 512},
    {"cr_at_the_capacity", Filled(510, "\r\nnext\n"), 512},
    {"lf_after_the_capacity", Filled(511, "\nnext\n"), 512},
    {"crlf_across_a_read", Filled(kReadChunk - 1, "\r\nnext\n"), 8192},
    {"cr_ends_a_read", Filled(kReadChunk - 1, "\rnext"), 8192},
    {"lf_starts_a_read", Filled(kReadChunk, "\nnext"), 8192},
    {"cr_alone_at_the_end", "a\r", 512},
    {"tiny_capacity", "abc\r\nd\n", 2},
};

class HostLines : public testing::TestWithParam<LinesCase> {};

TEST_P(HostLines, ReadAsOneByteAtATime) {
  const LinesCase& c = GetParam();
  ScratchDirectory scratch;
  std::string path = scratch.File("lines.txt");
  WriteWholeFile(path, c.text);
  EXPECT_EQ(AsShown(ReferenceLines(c.text, c.capacity)),
            ReadLines(path, c.capacity));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostLines, testing::ValuesIn(kLinesCases),
                         CaseName());

// Files of line ends, NULs and letters, around the reads' ends.
TEST(HostLinesMadeUp, ReadAsOneByteAtATime) {
  static const char kBytes[] = {'\r', '\n', '\0', 'a', 'b', '"', ';', ' '};
  ScratchDirectory scratch;
  std::string path = scratch.File("lines.txt");
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed);
    size_t size = kReadChunk - 40 + random() % 80 + (seed % 3) * kReadChunk;
    std::string text;
    for (size_t i = 0; i < size; ++i) {
      text += random() % 4 == 0 ? kBytes[random() % sizeof kBytes] : 'x';
    }
    int capacity = seed % 2 == 0 ? 512 : 3 + static_cast<int>(random() % 40);
    WriteWholeFile(path, text);
    EXPECT_EQ(AsShown(ReferenceLines(text, capacity)),
              ReadLines(path, capacity))
        << "seed " << seed;
  }
}

}  // namespace
