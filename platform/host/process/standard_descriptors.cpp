#include "platform/host/process/standard_descriptors.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

bool IsClosed(int fd) {
  return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

}  // namespace

void OpenStandardDescriptors() {
  static const int kFlags[] = {O_RDONLY, O_WRONLY, O_WRONLY};
  // One call asks after all three: poll marks a descriptor that is not
  // open with POLLNVAL, and waits for nothing with no events asked. It
  // marks one opened with O_PATH so too, which is open all the same: only
  // a mark is asked again.
  struct pollfd standard[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  bool asked = poll(standard, 3, 0) >= 0;
  for (int fd = 0; fd < 3; ++fd) {
    bool marked = !asked || (standard[fd].revents & POLLNVAL) != 0;
    if (!marked || !IsClosed(fd)) continue;
    // The lowest free descriptor is this one: those below it are open.
    int opened = open("/dev/null", kFlags[fd] | O_NOCTTY);
    if (opened != fd) _exit(1);
  }
}
