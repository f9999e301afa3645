// The state file: made in the power-on state on first use, and shared, so
// that a change through one mapping shows at once through every other.
#include "sim/card_state_file.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

class CardStateFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/card_state_XXXXXX";
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // folder.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    path = folder + "/" + kCardStateFileName;
  }
  void TearDown() override {
    // rmdir removes only an empty folder, so the state file has to go first.
    unlink(path.c_str());
    rmdir(folder.c_str());
  }
  CardState* Open() {
    // On failure the reason is left in error, which the tests print or compare.
    return OpenCardState(path.c_str(), error, sizeof(error));
  }
  std::string folder, path;
  char error[512] = "";
};

TEST_F(CardStateFile, IsMadeInThePowerOnStateAndShared) {
  CardState* first = Open();
  ASSERT_NE(first, nullptr) << error;
  CardState fresh;
  CardReset(&fresh);
  EXPECT_EQ(memcmp(first, &fresh, sizeof(fresh)), 0);
  CardState* second = Open();
  ASSERT_NE(second, nullptr) << error;
  // Two different addresses show that the change below travels through the shared file and not
  // through one common pointer.
  ASSERT_NE(first, second);
  CardSetKnobLevel(second, 2);
  EXPECT_EQ(CardKnobLevel(first), 2);
  munmap(first, sizeof(CardState));
  munmap(second, sizeof(CardState));
  // Both mappings are gone by now, so the level 2 read here was kept in the file. Opening an
  // existing file must not reset it.
  CardState* again = Open();
  ASSERT_NE(again, nullptr) << error;
  EXPECT_EQ(CardKnobLevel(again), 2);
  munmap(again, sizeof(CardState));
}

// A cut within the file's one page gives no bus error; the size tells.
TEST_F(CardStateFile, ACutIsSeenOnTheKeptDescriptor) {
  int descriptor = -1;
  struct stat opened;
  CardState* card = OpenCardStateKept(path.c_str(), error, sizeof(error),
                                      &descriptor, &opened);
  ASSERT_NE(card, nullptr) << error;
  EXPECT_FALSE(CardStateCut(descriptor));
  for (off_t size : {static_cast<off_t>(sizeof(CardState) - 1), off_t{100}}) {
    ASSERT_EQ(0, truncate(path.c_str(), size));
    EXPECT_TRUE(CardStateCut(descriptor)) << size;
  }
  munmap(card, sizeof(CardState));
  close(descriptor);
}

// The mark shows a cut in memory: it stands through the card's own writes
// and through another mapping's, and goes with any cut of the file, to one
// byte short as to a few bytes.
TEST_F(CardStateFile, TheMarkGoesWithACut) {
  for (off_t size :
       {static_cast<off_t>(sizeof(CardState) - 1), off_t{100}, off_t{1}}) {
    unlink(path.c_str());
    CardState* card = Open();
    ASSERT_NE(card, nullptr) << error;
    CardState* other = Open();
    ASSERT_NE(other, nullptr) << error;
    EXPECT_TRUE(CardMarkStands(card));  // an open marks the card
    CardSetKnobLevel(card, 3);
    memset(other->traceFile, 'x', sizeof other->traceFile);
    EXPECT_TRUE(CardMarkStands(card));
    EXPECT_TRUE(CardMarkStands(other));
    ASSERT_EQ(0, truncate(path.c_str(), size));
    EXPECT_FALSE(CardMarkStands(card)) << size;
    munmap(card, sizeof(CardState));
    munmap(other, sizeof(CardState));
  }
}

TEST_F(CardStateFile, AForeignFileIsRefusedWithItsReason) {
  CardState* card = Open();
  ASSERT_NE(card, nullptr) << error;
  // Changed through the shared mapping, so the next open finds a version in the file that it does
  // not know.
  card->version = kCardLayoutVersion + 1;
  munmap(card, sizeof(CardState));
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(std::string(error), path +
                                    " is not a card state file (unknown layout "
                                    "version); remove it to start a new card");
}

}  // namespace
