// The name of dosmixer.cfg on Linux: a directory of up to 4095 bytes and
// the file name, with the case it has.
#include "platform/host/process/clib_hooks.h"
#include "platform/host/process/host_lines.h"
#include "settings/config_path.h"

const uint16_t kConfigPathCapacity = kHostPathCapacity;
const bool kPathKeepsCase = true;

char configPath[kHostPathCapacity];
char configTempPath[kHostPathCapacity];

// Each byte may take four to show.
const char* ShownConfigPath() {
  static char shown[4 * kHostPathCapacity];
  EscapeUnprintable(configPath, shown, sizeof shown);
  return shown;
}
