// The owners of a block of ports, read from fixture trees of /proc and sysfs
// as a QEMU PC's kernel shows them to root and to an ordinary user, with
// and without the Sound Blaster driver loaded.
#include "platform/host/privilege/kernel_owners.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ostream>
#include <string>

#include "platform/host/privilege/kernel_owner_check.h"
#include "platform/host/privilege/kernel_view.h"
#include "tests/support/case_names.h"

namespace {

// What a read of /proc/ioports gave: real addresses, as root sees them; addresses shown as zeros,
// as an ordinary user sees them; or nothing. In the last two cases the answer has to come from the
// sound cards' list and sysfs.
constexpr IoportsView kShown = IoportsView::kAddresses;
constexpr IoportsView kZeroed = IoportsView::kZeroed;
constexpr IoportsView kEmpty = IoportsView::kEmpty;

struct OwnerCase {
  const char* name;
  const char* view;  // a folder of tests/fixtures/kernel
  PortSpan wanted;
  IoportsView ioports;
  const char* owner;  // "" when the block is free
  // The owner's own range, which may be wider or narrower than the wanted one; not looked at when
  // the block is free.
  PortSpan held;
  const char* module;  // a sound card's module, "-" for no sound card
};

void PrintTo(const OwnerCase& row, std::ostream* out) {
  *out << row.name;
}

// Any overlap with an owner counts, and the owner's whole range is reported: 0x22C-0x233 shares
// only 0x22C-0x22F with the card, yet the answer is 0x220-0x22F. A bus window around the block is
// no owner. The block 0xCF4-0xD03 is owned for root but free for a user, because the user's view
// does not name PCI conf1; a free answer therefore says less there.
const OwnerCase kOwnerCases[] = {
    {"SoundDriverHoldsSbBlockForRoot",
     "qemu-sb16-root",
     {0x220, 0x22F},
     kShown,
     "SoundBlaster",
     {0x220, 0x22F},
     "snd-sb16"},
    {"SoundDriverLeavesOtherBase",
     "qemu-sb16-root",
     {0x240, 0x24F},
     kShown,
     "",
     {},
     "-"},
    {"SoundDriverHoldsSbBlockForUser",
     "qemu-sb16-user",
     {0x220, 0x22F},
     kZeroed,
     "Sound Blaster 16",
     {0x220, 0x22F},
     "snd-sb16"},
    {"SoundCardOverlapsPartlyForUser",
     "qemu-sb16-user",
     {0x22C, 0x233},
     kZeroed,
     "Sound Blaster 16",
     {0x220, 0x22F},
     "snd-sb16"},
    {"PciConf1ForRoot",
     "qemu-bare-root",
     {0xCF4, 0xD03},
     kShown,
     "PCI conf1",
     {0xCF8, 0xCFF},
     "-"},
    {"NestedAcpiBlockForRoot",
     "qemu-bare-root",
     {0x604, 0x60B},
     kShown,
     "ACPI PM1a_CNT_BLK",
     {0x604, 0x605},
     "-"},
    {"PciDeviceBlockForRoot",
     "qemu-bare-root",
     {0x170, 0x17F},
     kShown,
     "0000:00:01.1",
     {0x170, 0x177},
     "-"},
    {"BusWindowAloneIsFree",
     "qemu-bare-root",
     {0x530, 0x537},
     kShown,
     "",
     {},
     "-"},
    {"OnlyFmBlockClaimed",
     "opl-only-root",
     {0x220, 0x22F},
     kShown,
     "",
     {},
     "-"},
    {"FmBlockItself",
     "opl-only-root",
     {0x380, 0x38F},
     kShown,
     "SoundBlaster FM",
     {0x388, 0x38B},
     "-"},
    {"CodecDriverHolds530",
     "wss-530-root",
     {0x530, 0x537},
     kShown,
     "WSS",
     {0x530, 0x537},
     "snd-wss"},
    {"PciConf1UnseenByUser",
     "qemu-bare-user",
     {0xCF4, 0xD03},
     kZeroed,
     "",
     {},
     "-"},
    {"PnpSerialForUser",
     "qemu-bare-user",
     {0x3F0, 0x3FF},
     kZeroed,
     "serial (PnP 00:03)",
     {0x3F8, 0x3FF},
     "-"},
    {"PnpRtcForUser",
     "qemu-bare-user",
     {0x6C, 0x7B},
     kZeroed,
     "rtc_cmos (PnP 00:04)",
     {0x70, 0x77},
     "-"},
    {"PciDeviceForUser",
     "qemu-bare-user",
     {0x170, 0x17F},
     kZeroed,
     "PCI 0000:00:01.1",
     {0x170, 0x177},
     "-"},
    {"UntakenPnpCardIsFree",
     "isapnp-card-user",
     {0x220, 0x22F},
     kZeroed,
     "",
     {},
     "-"},
    {"DisabledPnpDeviceIsFree",
     "isapnp-card-user",
     {0x200, 0x20F},
     kZeroed,
     "",
     {},
     "-"},
    {"NothingToRead", "nothing", {0x220, 0x22F}, kEmpty, "", {}, "-"},
};

class KernelOwnerTest : public testing::TestWithParam<OwnerCase> {};

TEST_P(KernelOwnerTest, FindsTheOwner) {
  const OwnerCase& row = GetParam();
  KernelView view;
  ReadKernelView((std::string(MIXER_FIXTURES) + "/kernel/" + row.view).c_str(),
                 &view);
  // These trees must fit the reader whole. In a cut view a block could come out as free only
  // because its owner's line was left out.
  EXPECT_FALSE(view.cut);
  OwnerFinding finding;
  FindKernelOwner(view, row.wanted, &finding);
  const KernelOwner& owner = finding.owner;
  // Checked for free blocks too: it shows that the answer came by the expected way, from addresses
  // or from the user's views.
  EXPECT_EQ(row.ioports, finding.ioports);
  EXPECT_EQ(row.owner[0] != '\0', owner.found);
  if (!owner.found) return;
  EXPECT_EQ(row.owner, std::string(owner.name));
  EXPECT_EQ(row.held.first, owner.span.first);
  EXPECT_EQ(row.held.last, owner.span.last);
  EXPECT_EQ(std::string(row.module) != "-", owner.soundCard);
  if (owner.soundCard) {
    EXPECT_EQ(row.module, std::string(owner.module));
  }
}

INSTANTIATE_TEST_SUITE_P(Views, KernelOwnerTest, testing::ValuesIn(kOwnerCases),
                         CaseName());

// A kernel whose lists are longer than the reader takes may name an owner
// in what was left out: the view says that it is cut, and the check then
// refuses the block rather than take it as free.
struct LongViewCase {
  const char* name;
  const char* layout;  // a shell line that lays the tree out in the folder
};

void PrintTo(const LongViewCase& row, std::ostream* out) {
  *out << row.name;
}

// The first tree is long in a single file, 3000 lines of 29 bytes or 87000 bytes of text; the
// second is long in the number of files, 100 devices with a port range each. Both sizes must stay
// above what the reader takes, so if its limits grow past them, the counts here have to grow too.
const LongViewCase kLongViews[] = {
    {"LongIoports",
     "mkdir -p proc && for i in $(seq 3000); do "
     "echo '  0000-0000 : a kernel block'; done >proc/ioports"},
    {"ManyPciDevicesWithPorts",
     "for i in $(seq 100); do d=sys/bus/pci/devices/0000:01:$i.0; "
     "mkdir -p $d && echo '0x0000000000001000 0x000000000000100f "
     "0x0000000000040101' >$d/resource; done"},
};

class LongKernelViewTest : public testing::TestWithParam<LongViewCase> {};

TEST_P(LongKernelViewTest, IsCut) {
  std::string root = testing::TempDir() + "kernel_view_XXXXXX";
  // mkdtemp writes the real name over the six X's in place, so root names the new folder from here
  // on.
  ASSERT_NE(nullptr, mkdtemp(&root[0]));
  // The && leaves the layout unmade when cd fails, instead of writing it into the test's own
  // working folder.
  std::string layout = "cd '" + root + "' && " + GetParam().layout;
  ASSERT_EQ(0, system(layout.c_str()));
  KernelView view;
  ReadKernelView(root.c_str(), &view);
  EXPECT_TRUE(view.cut);
  EXPECT_EQ(0, system(("rm -rf '" + root + "'").c_str()));
}

INSTANTIATE_TEST_SUITE_P(Views, LongKernelViewTest,
                         testing::ValuesIn(kLongViews), CaseName());

// Only what decides is read: root's /proc/ioports alone, with the sound
// cards' list where it names an owner, whose module the line gives; the
// user's views where /proc/ioports shows no addresses.
struct PartsCase {
  const char* name;
  const char* view;  // a folder of tests/fixtures/kernel
  PortSpan wanted;
  // A set of kView flags, compared for equality: a part read without need fails the row just as a
  // missing one does.
  unsigned parts;
};

void PrintTo(const PartsCase& row, std::ostream* out) {
  *out << row.name;
}

// For root a free block is settled by the addresses alone. An owner adds the sound cards' list,
// also for PCI conf1, since it takes that list to tell that the owner is no card. Zeroed or empty
// ioports settle nothing, so there a free block and an owned one both take the whole view.
const PartsCase kPartsCases[] = {
    {"RootFreeBlock", "qemu-sb16-root", {0x530, 0x537}, kViewIoports},
    {"RootOwnedBlock",
     "qemu-sb16-root",
     {0x220, 0x22F},
     kViewIoports | kViewSoundCards},
    {"RootOwnerNotACard",
     "qemu-bare-root",
     {0xCF4, 0xD03},
     kViewIoports | kViewSoundCards},
    {"UserFreeBlock", "qemu-bare-user", {0x530, 0x537}, kViewWhole},
    {"UserOwnedBlock", "qemu-sb16-user", {0x220, 0x22F}, kViewWhole},
    {"NothingToRead", "nothing", {0x220, 0x22F}, kViewWhole},
};

class ViewPartsTest : public testing::TestWithParam<PartsCase> {};

TEST_P(ViewPartsTest, ReadsWhatDecides) {
  const PartsCase& row = GetParam();
  std::string root = std::string(MIXER_FIXTURES) + "/kernel/" + row.view;
  EXPECT_EQ(row.parts, KernelViewPartsDeciding(root.c_str(), row.wanted));
}

INSTANTIATE_TEST_SUITE_P(Views, ViewPartsTest, testing::ValuesIn(kPartsCases),
                         CaseName());

// Each part is read once: a later call takes it from memory, even when the
// kernel's text has changed since, and reads only the part that it lacks.
TEST(KernelViewParts, EachIsReadOnce) {
  std::string root = testing::TempDir() + "kernel_parts_XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(&root[0]));
  std::string write = "cd '" + root +
                      "' && mkdir -p proc/asound && "
                      "echo '0220-022f : first' >proc/ioports && "
                      "echo ' 0 [CARD ]: first' >proc/asound/cards";
  ASSERT_EQ(0, system(write.c_str()));
  // One view is passed to both calls: it is the memory that holds the parts already read.
  KernelView view;
  ReadKernelViewParts(root.c_str(), kViewIoports, &view);
  EXPECT_STREQ("0220-022f : first\n", view.ioports);
  // A part not yet asked for reads as an empty string, though its file is there.
  EXPECT_STREQ("", view.soundCards);
  // Both files change between the calls, so each text shows when it was read: ioports must still
  // say first, while the cards, lacking until now, must say second.
  std::string change = "cd '" + root +
                       "' && echo '0220-022f : second' >proc/ioports && "
                       "echo ' 0 [CARD ]: second' >proc/asound/cards";
  ASSERT_EQ(0, system(change.c_str()));
  ReadKernelViewParts(root.c_str(), kViewIoports | kViewSoundCards, &view);
  EXPECT_STREQ("0220-022f : first\n", view.ioports);
  EXPECT_STREQ(" 0 [CARD ]: second\n", view.soundCards);
  EXPECT_EQ(0, system(("rm -rf '" + root + "'").c_str()));
}

struct LineCase {
  const char* name;
  // In order: found, the span held, the name, whether it is a sound card, and its module, empty
  // when unknown.
  KernelOwner owner;
  const char* line;
};

void PrintTo(const LineCase& row, std::ostream* out) {
  *out << row.name;
}

// Two fields choose the advice: a sound card with a module gets the modprobe command, one without
// a module is told to unload the driver but not how, and an owner that is no sound card gets
// neither, only the hint to choose another port.
const LineCase kRefusals[] = {
    {"SoundDriverWithModule",
     {true, {0x220, 0x22F}, "SoundBlaster", true, "snd-sb16"},
     "ports 220-22f belong to the kernel driver SoundBlaster; set the card "
     "with alsamixer, or unload the driver (modprobe -r snd-sb16)"},
    {"SoundDriverModuleUnknown",
     {true, {0x530, 0x537}, "WSS", true, ""},
     "ports 530-537 belong to the kernel driver WSS; set the card with "
     "alsamixer, or unload the driver first"},
    {"NoWayAround",
     {true, {0xCF8, 0xCFF}, "PCI conf1", false, ""},
     "ports cf8-cff belong to the kernel's PCI conf1, not to a sound card; "
     "choose the card's own port"},
};

class RefusalLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(RefusalLineTest, NamesRangeAndOwner) {
  char line[512];
  DescribeKernelOwner(GetParam().owner, line, sizeof(line));
  EXPECT_EQ(GetParam().line, std::string(line));
}

INSTANTIATE_TEST_SUITE_P(Owners, RefusalLineTest, testing::ValuesIn(kRefusals),
                         CaseName());

// /DEBUG says which check ran, and what it found.
TEST(OwnerCheckLine, SaysWhichCheckRan) {
  // The three numbers are the entries of /proc/ioports, the sound cards and the devices with
  // ports. With addresses shown, the line gives the 31 entries only; with zeros, as in user, it
  // gives the 0 cards and 6 devices and leaves the 31 out.
  OwnerFinding root = {
      kShown,
      31,
      1,
      0,
      {true, {0x220, 0x22F}, "SoundBlaster", true, "snd-sb16"}};
  OwnerFinding user = {kZeroed, 31, 0, 6, {}};
  char line[512];
  DescribeOwnerCheck(root, {0x220, 0x22F}, line, sizeof(line));
  EXPECT_EQ(
      "Kernel owners of ports 220-22f, from /proc/ioports (31 entries): held "
      "by SoundBlaster (220-22f)\n",
      std::string(line));
  DescribeOwnerCheck(user, {0x530, 0x537}, line, sizeof(line));
  EXPECT_EQ(
      "Kernel owners of ports 530-537, from /proc/asound/cards (0 cards) and "
      "sysfs (6 devices with ports), as /proc/ioports shows no addresses "
      "without CAP_SYS_ADMIN: free\n",
      std::string(line));
}

}  // namespace
