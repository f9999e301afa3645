// Root's view of the kernel's ports, saved and read back in a scratch
// place: read only whole, of this boot, from a file and folder of root's
// that no one else may write; anything else says why, and the run that
// needs it then claims nothing.
#include "platform/host/privilege/root_port_view.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "tests/support/case_names.h"
#include "tests/support/settings_files.h"

namespace {

constexpr char kIoports[] =
    "0000-0cf7 : PCI Bus 0000:00\n"
    "  0600-063f : 0000:00:01.3\n"
    "    0604-0605 : ACPI PM1a_CNT_BLK\n";
constexpr char kBoot[] = "8f3a2c1e-0d4b-4c6a-9e2f-1a2b3c4d5e6f\n";

struct ViewCase {
  const char* name;
  const char* after;  // a shell line in the scratch folder after the save
  const char* why;    // the reader's reason; null: read as saved
};

void PrintTo(const ViewCase& c, std::ostream* out) {
  *out << c.name;
}

const ViewCase kViewCases[] = {
    {"AsSaved", "true", nullptr},
    {"SavedAgain", "true", nullptr},
    {"Missing", "rm run/ioports", "it is missing"},
    {"OfAnotherBoot", "echo 11111111-2222-3333-4444-555555555555 >boot_id",
     "it was made in another boot"},
    {"CutShort", "truncate -s -20 run/ioports", "it is not whole"},
    {"WithoutItsLastLine", "head -n 3 run/ioports >v && mv v run/ioports",
     "it is not whole"},
    {"AnotherUsersFile", "chown 1234 run/ioports",
     "it belongs to user 1234, not to user 0"},
    {"OthersMayWriteIt", "chmod 666 run/ioports", "others may write it"},
    {"ASecondName", "ln run/ioports second", "it has more than one name"},
    {"AFolderOthersMayWrite", "chmod 777 run",
     "its folder is user 0's, or others may write it"},
    {"AnotherUsersFolder", "chown 1234 run",
     "its folder is user 1234's, or others may write it"},
    {"ALinkForTheFolder", "mv run real && ln -s real run",
     "its folder is a link"},
};

// A scratch place: the kernel's two texts as files, the view's folder.
class ViewScratch {
 public:
  explicit ViewScratch(const char* ioports)
      : folder_(scratch_.File("run")),
        ioports_(scratch_.File("ioports")),
        boot_(scratch_.File("boot_id")) {
    WriteWholeFile(ioports_, ioports);
    WriteWholeFile(boot_, kBoot);
  }
  RootViewPlace Place() const {
    return {folder_.c_str(), ioports_.c_str(), boot_.c_str()};
  }
  const std::string& Folder() const { return folder_; }
  const std::string& Ioports() const { return ioports_; }

 private:
  ScratchDirectory scratch_;
  std::string folder_, ioports_, boot_;
};

class RootPortView : public testing::TestWithParam<ViewCase> {};

TEST_P(RootPortView, IsReadOnlyWholeOfThisBootAndRoots) {
  const ViewCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "the view is root's";
  ViewScratch scratch(kIoports);
  RootViewPlace place = scratch.Place();
  const std::string& folder = scratch.Folder();
  char error[512] = "";
  mode_t mask = umask(0);
  ASSERT_TRUE(SaveRootPortView(place, error, sizeof error)) << error;
  umask(mask);
  if (std::string(c.name) == "SavedAgain") {
    ASSERT_TRUE(SaveRootPortView(place, error, sizeof error)) << error;
  }
  ASSERT_EQ(0, system(c.after));
  static char text[kRootViewCapacity];
  char reason[512] = "";
  bool read = ReadRootPortView(place, text, reason, sizeof reason);
  if (c.why == nullptr) {
    ASSERT_TRUE(read) << reason;
    EXPECT_EQ(kIoports, std::string(text));
    struct stat info;
    ASSERT_EQ(0, stat((folder + "/ioports").c_str(), &info));
    EXPECT_EQ(0644u, info.st_mode & 07777);
    ASSERT_EQ(0, stat(folder.c_str(), &info));
    EXPECT_EQ(0755u, info.st_mode & 07777);
  } else {
    EXPECT_FALSE(read);
    EXPECT_EQ(0u, std::string(reason).find(c.why)) << reason;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RootPortView, testing::ValuesIn(kViewCases),
                         CaseName());

// A run that sees only zeros in /proc/ioports has nothing to copy.
TEST(RootPortViewSave, RefusesAViewWithoutAddresses) {
  ViewScratch scratch("0000-0000 : PCI Bus 0000:00\n  0000-0000 : dma1\n");
  char error[512] = "";
  EXPECT_FALSE(SaveRootPortView(scratch.Place(), error, sizeof error));
  EXPECT_EQ(
      "cannot save root's view of the kernel's ports: " + scratch.Ioports() +
          " shows no addresses to this run (it needs CAP_SYS_ADMIN)",
      std::string(error));
  EXPECT_NE(0, access(scratch.Folder().c_str(), F_OK));
}

}  // namespace
