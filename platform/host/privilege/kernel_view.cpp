// The kernel's texts are small; each is read whole into a buffer of its
// own. A text that does not fit, or more devices with ports than there is
// room for, mark the view as cut: what was lost may name an owner.
#include "platform/host/privilege/kernel_view.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

namespace {

constexpr size_t kCardsCapacity = 8192;
constexpr size_t kModulesCapacity = 2048;
constexpr int kDeviceCapacity = 64;
constexpr size_t kDeviceNameCapacity = 64;
constexpr size_t kResourcesCapacity = 2048;

struct DeviceText {
  char name[kDeviceNameCapacity];
  char driver[kDeviceNameCapacity];
  char resources[kResourcesCapacity];
};

char ioports[kIoportsCapacity];
char soundCards[kCardsCapacity];
char soundModules[kModulesCapacity];
DeviceText deviceTexts[kDeviceCapacity];
SysfsDevice devices[kDeviceCapacity];
// Where a device is read once the room is full, to learn whether it had
// ports that the view now lacks.
DeviceText spareText;
SysfsDevice spareDevice;

// False when the joined path would not fit.
bool JoinPath(char* path, const char* a, const char* b, const char* c = "") {
  int length = snprintf(path, PATH_MAX, "%s%s%s", a, b, c);
  return length >= 0 && length < PATH_MAX;
}

// False when the text filled its buffer: its tail may be lost.
bool ReadText(const char* root, const char* path, char* text, size_t capacity) {
  char full[PATH_MAX];
  text[0] = '\0';
  if (!JoinPath(full, root, path)) return true;
  int fd = open(full, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  size_t used = 0;
  for (ssize_t got = 1; got > 0 && used < capacity - 1; used += got) {
    got = read(fd, text + used, capacity - 1 - used);
    if (got < 0) got = 0;
  }
  text[used] = '\0';
  close(fd);
  return used < capacity - 1;
}

// The name of the driver that the device's "driver" link leads to.
void ReadDriver(const char* device, char* driver) {
  char link[PATH_MAX];
  char target[PATH_MAX];
  driver[0] = '\0';
  if (!JoinPath(link, device, "/driver")) return;
  ssize_t length = readlink(link, target, sizeof(target) - 1);
  if (length <= 0) return;
  target[length] = '\0';
  const char* slash = strrchr(target, '/');
  snprintf(driver, kDeviceNameCapacity, "%.*s",
           static_cast<int>(kDeviceNameCapacity - 1),
           slash ? slash + 1 : target);
}

// Adds the devices of one bus that have ports of their own.
void ReadBus(const char* root, const char* folder, const char* resourceFile,
             bool pci, KernelView* view) {
  char path[PATH_MAX];
  if (!JoinPath(path, root, folder)) return;
  DIR* dir = opendir(path);
  if (dir == nullptr) return;
  const PortSpan every = {0, 0xFFFF};
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    bool full = view->deviceCount == kDeviceCapacity;
    DeviceText* text = full ? &spareText : &deviceTexts[view->deviceCount];
    SysfsDevice* device = full ? &spareDevice : &devices[view->deviceCount];
    char devicePath[PATH_MAX];
    char file[PATH_MAX];
    if (strlen(entry->d_name) >= sizeof(text->name) ||
        !JoinPath(devicePath, path, "/", entry->d_name) ||
        !JoinPath(file, devicePath, "/", resourceFile)) {
      continue;
    }
    memcpy(text->name, entry->d_name, strlen(entry->d_name) + 1);
    ReadDriver(devicePath, text->driver);
    if (!ReadText("", file, text->resources, sizeof(text->resources))) {
      view->cut = true;
    }
    *device = {text->name, text->driver, text->resources, pci};
    KernelOwner owner;
    if (!FindDeviceOwner(*device, every, &owner)) continue;
    if (full) {
      view->cut = true;
      continue;
    }
    ++view->deviceCount;
  }
  closedir(dir);
}

// What was read of the tree under cachedRoot, part by part, for the rest
// of the run: each text is read once, however many blocks are checked.
char cachedRoot[PATH_MAX] = "";
unsigned partsRead = 0;
bool ioportsWhole = true;
bool cardsWhole = true;
KernelView busView = {"", "", "", devices, 0, false};

void ReadParts(const char* root, unsigned parts) {
  if (strcmp(root, cachedRoot) != 0) {
    snprintf(cachedRoot, sizeof cachedRoot, "%s", root);
    partsRead = 0;
  }
  unsigned wanted = parts & ~partsRead;
  if (wanted & kViewIoports) {
    ioportsWhole = ReadText(root, "/proc/ioports", ioports, sizeof(ioports));
  }
  if (wanted & kViewSoundCards) {
    cardsWhole =
        ReadText(root, "/proc/asound/cards", soundCards, sizeof(soundCards));
    cardsWhole = ReadText(root, "/proc/asound/modules", soundModules,
                          sizeof(soundModules)) &&
                 cardsWhole;
  }
  if (wanted & kViewDevices) {
    busView = {"", "", "", devices, 0, false};
    ReadBus(root, "/sys/bus/pnp/devices", "resources", false, &busView);
    ReadBus(root, "/sys/bus/pci/devices", "resource", true, &busView);
  }
  partsRead |= wanted;
}

}  // namespace

void ReadKernelViewParts(const char* root, unsigned parts, KernelView* view) {
  ReadParts(root, parts);
  bool ioportsIn = (parts & kViewIoports) != 0;
  bool cardsIn = (parts & kViewSoundCards) != 0;
  bool devicesIn = (parts & kViewDevices) != 0;
  *view = {ioportsIn ? ioports : "",
           cardsIn ? soundCards : "",
           cardsIn ? soundModules : "",
           devices,
           devicesIn ? busView.deviceCount : 0,
           (ioportsIn && !ioportsWhole) || (cardsIn && !cardsWhole) ||
               (devicesIn && busView.cut)};
}

void ReadKernelView(const char* root, KernelView* view) {
  ReadKernelViewParts(root, kViewWhole, view);
}
