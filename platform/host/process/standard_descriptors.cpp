#include "platform/host/process/standard_descriptors.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

void OpenStandardDescriptors() {
  static const int kFlags[] = {O_RDONLY, O_WRONLY, O_WRONLY};
  // One call asks after all three: poll marks a descriptor that is not
  // open with POLLNVAL, and waits for nothing with no events asked.
  struct pollfd standard[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  if (poll(standard, 3, 0) < 0) {
    for (struct pollfd& each : standard) {
      each.revents = fcntl(each.fd, F_GETFD) == -1 ? POLLNVAL : 0;
    }
  }
  for (int fd = 0; fd < 3; ++fd) {
    if ((standard[fd].revents & POLLNVAL) == 0) continue;
    // The lowest free descriptor is this one: those below it are open.
    int opened = open("/dev/null", kFlags[fd] | O_NOCTTY);
    if (opened != fd) _exit(1);
  }
}
