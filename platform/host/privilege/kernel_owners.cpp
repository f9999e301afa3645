// Reading the kernel's texts for the owners of a span of ports. Each text
// is read line by line; a line that does not parse is passed over, so that
// a kernel that adds something new is no reason to stop.
#include "platform/host/privilege/kernel_owners.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

constexpr int kLineCapacity = 256;
constexpr uint32_t kLastPort = 0xFFFF;
// A card in /proc/asound/cards gives one address; an ISA sound card's
// block there is 16 ports.
constexpr uint32_t kSoundCardPorts = 16;
// IORESOURCE_IO in a PCI device's resource flags.
constexpr unsigned long long kPciIoResource = 0x100;

// Copies the line at *text into line (cut to fit) and moves *text past it.
// False at the end of the text.
bool NextLine(const char** text, char* line) {
  if (**text == '\0') return false;
  const char* end = strchr(*text, '\n');
  size_t length = end != nullptr ? end - *text : strlen(*text);
  size_t kept = length < kLineCapacity - 1 ? length : kLineCapacity - 1;
  memcpy(line, *text, kept);
  line[kept] = '\0';
  *text += end != nullptr ? length + 1 : length;
  return true;
}

bool Overlaps(PortSpan a, PortSpan b) {
  return a.first <= b.last && b.first <= a.last;
}

void ClearOwner(KernelOwner* owner) {
  memset(owner, 0, sizeof(*owner));
}

void SetOwner(KernelOwner* owner, PortSpan span, const char* name) {
  ClearOwner(owner);
  owner->found = true;
  owner->span = span;
  snprintf(owner->name, sizeof(owner->name), "%s", name);
}

struct IoportsEntry {
  int depth;  // two blanks per level of nesting
  PortSpan span;
  const char* name;
};

bool ParseIoportsLine(const char* line, IoportsEntry* entry) {
  int blanks = static_cast<int>(strspn(line, " "));
  unsigned first = 0;
  unsigned last = 0;
  int nameStart = 0;
  if (sscanf(line + blanks, "%x-%x : %n", &first, &last, &nameStart) != 2 ||
      nameStart == 0 || first > last) {
    return false;
  }
  *entry = {blanks / 2, {first, last}, line + blanks + nameStart};
  return true;
}

// A bridge's window of the ports behind it: every device sits in one.
bool IsBusWindow(const char* name) {
  return strncmp(name, "PCI Bus", 7) == 0;
}

// The module of card number in /proc/asound/modules (" 0 snd_sb16"), with
// the dashes that modprobe is usually given.
void FindCardModule(const char* modules, int number, char* module) {
  char line[kLineCapacity];
  char name[kModuleNameCapacity];
  int found = -1;
  while (NextLine(&modules, line)) {
    if (sscanf(line, "%d %39s", &found, name) != 2 || found != number) continue;
    for (char* c = name; *c != '\0'; ++c) {
      if (*c == '_') *c = '-';
    }
    snprintf(module, kModuleNameCapacity, "%s", name);
    return;
  }
}

// A card's first line: " 0 [S16            ]: SB16 - Sound Blaster 16".
bool ParseCardHeader(const char* line, int* number, const char** shortName) {
  int read = -1;
  int consumed = 0;
  if (sscanf(line, " %d [%*[^]]]: %n", &read, &consumed) != 1 ||
      consumed == 0) {
    return false;
  }
  *number = read;
  const char* dash = strstr(line + consumed, " - ");
  *shortName = dash != nullptr ? dash + 3 : line + consumed;
  return true;
}

// The port in a card's second line ("... at 0x220, irq 5"), when it names
// one; a card on memory addresses gives none.
bool ParseCardPort(const char* line, uint32_t* port) {
  const char* at = strstr(line, " at 0x");
  if (at == nullptr) return false;
  unsigned long value = strtoul(at + 6, nullptr, 16);
  if (value > kLastPort) return false;
  *port = static_cast<uint32_t>(value);
  return true;
}

bool ParsePnpLine(const char* line, PortSpan* span, bool* active) {
  if (strcmp(line, "state = disabled") == 0) *active = false;
  unsigned first = 0;
  unsigned last = 0;
  if (sscanf(line, "io %x-%x", &first, &last) != 2 || first > last) {
    return false;
  }
  *span = {first, last};
  return true;
}

bool ParsePciLine(const char* line, PortSpan* span) {
  unsigned long long start = 0;
  unsigned long long end = 0;
  unsigned long long flags = 0;
  if (sscanf(line, "%llx %llx %llx", &start, &end, &flags) != 3 ||
      (flags & kPciIoResource) == 0 || end == 0 || start > end ||
      end > kLastPort) {
    return false;
  }
  *span = {static_cast<uint32_t>(start), static_cast<uint32_t>(end)};
  return true;
}

// "rtc_cmos (PnP 00:04)", "ata_piix (PCI 0000:00:01.1)", "PCI 0000:00:02.0".
void NameDevice(const SysfsDevice& device, char* name) {
  const char* bus = device.pci ? "PCI" : "PnP";
  if (device.driver[0] == '\0') {
    snprintf(name, kOwnerNameCapacity, "%s %s", bus, device.name);
  } else {
    snprintf(name, kOwnerNameCapacity, "%s (%s %s)", device.driver, bus,
             device.name);
  }
}

}  // namespace

IoportsView FindIoportsOwner(const char* text, PortSpan wanted,
                             KernelOwner* owner, int* entries) {
  ClearOwner(owner);
  *entries = 0;
  bool addresses = false;
  int ownerDepth = -1;
  char line[kLineCapacity];
  while (NextLine(&text, line)) {
    IoportsEntry entry;
    if (!ParseIoportsLine(line, &entry)) continue;
    ++*entries;
    if (entry.span.last != 0) addresses = true;
    if (IsBusWindow(entry.name) || !Overlaps(entry.span, wanted) ||
        entry.depth <= ownerDepth) {
      continue;
    }
    ownerDepth = entry.depth;
    SetOwner(owner, entry.span, entry.name);
  }
  if (*entries == 0) return IoportsView::kEmpty;
  if (addresses) return IoportsView::kAddresses;
  // Every entry at 0000-0000: where they are cannot be told.
  ClearOwner(owner);
  return IoportsView::kZeroed;
}

int FindSoundCardOwner(const char* cards, const char* modules, PortSpan wanted,
                       KernelOwner* owner) {
  ClearOwner(owner);
  int count = 0;
  int number = -1;
  char shortName[kOwnerNameCapacity] = "";
  char line[kLineCapacity];
  while (NextLine(&cards, line)) {
    const char* name = nullptr;
    if (ParseCardHeader(line, &number, &name)) {
      ++count;
      snprintf(shortName, sizeof(shortName), "%s", name);
      continue;
    }
    uint32_t port = 0;
    if (number < 0 || owner->found || !ParseCardPort(line, &port)) continue;
    uint32_t last = port + kSoundCardPorts - 1;
    PortSpan span = {port, last < kLastPort ? last : kLastPort};
    if (!Overlaps(span, wanted)) continue;
    SetOwner(owner, span, shortName);
    owner->soundCard = true;
    FindCardModule(modules, number, owner->module);
  }
  return count;
}

bool FindDeviceOwner(const SysfsDevice& device, PortSpan wanted,
                     KernelOwner* owner) {
  ClearOwner(owner);
  // A PnP device without a driver is one that no one has taken, such as
  // a card of ours that the firmware lists.
  if (!device.pci && device.driver[0] == '\0') return false;
  bool active = true;
  const char* text = device.resources;
  char line[kLineCapacity];
  while (NextLine(&text, line)) {
    PortSpan span;
    bool parsed = device.pci ? ParsePciLine(line, &span)
                             : ParsePnpLine(line, &span, &active);
    if (!parsed || !Overlaps(span, wanted) || owner->found) continue;
    char name[kOwnerNameCapacity];
    NameDevice(device, name);
    SetOwner(owner, span, name);
  }
  if (!active) ClearOwner(owner);
  return owner->found;
}

void FindKernelOwner(const KernelView& view, PortSpan wanted,
                     OwnerFinding* finding) {
  memset(finding, 0, sizeof(*finding));
  finding->devices = view.deviceCount;
  KernelOwner* owner = &finding->owner;
  finding->ioports =
      FindIoportsOwner(view.ioports, wanted, owner, &finding->ioportsEntries);
  KernelOwner card;
  finding->soundCards =
      FindSoundCardOwner(view.soundCards, view.soundModules, wanted, &card);
  if (finding->ioports == IoportsView::kAddresses) {
    // The kernel's own name stays; a card there tells how to get round it.
    if (owner->found &&
        FindSoundCardOwner(view.soundCards, view.soundModules, owner->span,
                           &card) > 0 &&
        card.found) {
      owner->soundCard = true;
      snprintf(owner->module, sizeof(owner->module), "%s", card.module);
    }
    return;
  }
  if (card.found) {
    *owner = card;
    return;
  }
  for (int i = 0; i < view.deviceCount; ++i) {
    if (FindDeviceOwner(view.devices[i], wanted, owner)) return;
  }
}
