// Which ports the kernel has given to a driver: read from the kernel's own
// texts, before the program touches a block. Root sees the addresses in
// /proc/ioports; a reader without CAP_SYS_ADMIN sees zeros there, and then
// only what an ordinary user may read: the sound cards in /proc/asound and
// the PnP and PCI devices in sysfs.
#ifndef PLATFORM_HOST_PRIVILEGE_KERNEL_OWNERS_H_
#define PLATFORM_HOST_PRIVILEGE_KERNEL_OWNERS_H_

#include <stdint.h>

constexpr int kOwnerNameCapacity = 64;
constexpr int kModuleNameCapacity = 40;

struct PortSpan {
  uint32_t first;
  uint32_t last;
};

// Who holds ports of the wanted span, when someone does.
struct KernelOwner {
  bool found;
  PortSpan span;                  // the owner's ports, as the kernel gives them
  char name[kOwnerNameCapacity];  // "SoundBlaster", "PCI conf1", ...
  bool soundCard;                 // a card that /proc/asound/cards lists
  char module[kModuleNameCapacity];  // its module ("snd-sb16"), "" unknown
};

// One device in sysfs with its port resources: a PnP device's "resources"
// ("io 0x70-0x77") or a PCI device's "resource" (start, end, flags).
struct SysfsDevice {
  const char* name;       // "00:04", "0000:00:01.1"
  const char* driver;     // the bound driver, "" for none
  const char* resources;  // the file's text
  bool pci;
};

// What was read of the kernel, for the decision.
struct KernelView {
  const char* ioports;       // /proc/ioports; "" when it could not be read
  const char* soundCards;    // /proc/asound/cards; "" when none
  const char* soundModules;  // /proc/asound/modules; "" when none
  const SysfsDevice* devices;
  int deviceCount;
  bool cut = false;  // a text or the devices did not fit: an owner may hide
};

// How /proc/ioports read: with its addresses, with every address zeroed
// (a reader without CAP_SYS_ADMIN), or empty.
enum class IoportsView { kAddresses, kZeroed, kEmpty };

struct OwnerFinding {
  IoportsView ioports;
  int ioportsEntries;  // the entries that /proc/ioports listed
  int soundCards;      // the cards /proc/asound/cards listed
  int devices;         // the sysfs devices with ports that were read
  KernelOwner owner;
};

// The owner of any port of wanted, as /proc/ioports lists it: the deepest
// entry that overlaps, a bus window ("PCI Bus ...") never counting. entries
// is set to the count of entries read.
IoportsView FindIoportsOwner(const char* text, PortSpan wanted,
                             KernelOwner* owner, int* entries);
// The count of cards in /proc/asound/cards; owner is set to the first whose
// address ("at 0x220"), taken as 16 ports, overlaps wanted.
int FindSoundCardOwner(const char* cards, const char* modules, PortSpan wanted,
                       KernelOwner* owner);
// True, with owner set, when the device is active, bound to a driver (a PCI
// device counts without one) and has ports in wanted.
bool FindDeviceOwner(const SysfsDevice& device, PortSpan wanted,
                     KernelOwner* owner);
// The decision: /proc/ioports when it shows addresses, else the user's view.
// A sound card's owner is marked as such, with its module when known.
void FindKernelOwner(const KernelView& view, PortSpan wanted,
                     OwnerFinding* finding);

#endif  // PLATFORM_HOST_PRIVILEGE_KERNEL_OWNERS_H_
