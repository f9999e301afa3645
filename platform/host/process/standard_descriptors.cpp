#include "platform/host/process/standard_descriptors.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

void OpenStandardDescriptors() {
  static const int kFlags[] = {O_RDONLY, O_WRONLY, O_WRONLY};
  for (int fd = 0; fd < 3; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is this one: those below it are open.
    int opened = open("/dev/null", kFlags[fd] | O_NOCTTY);
    if (opened != fd) _exit(1);
  }
}
