#include "platform/host/process/running_file.h"

#include <unistd.h>

size_t ReadRunningFile(char* path, size_t capacity) {
  if (capacity < 2) return 0;
  ssize_t length = readlink("/proc/self/exe", path, capacity - 1);
  if (length <= 0) return 0;
  path[length] = '\0';
  return static_cast<size_t>(length);
}
