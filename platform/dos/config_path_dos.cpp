// The name of dosmixer.cfg on MS-DOS: a DOS path, whose names have no case.
#include "platform/dos/dos_services.h"
#include "settings/config_path.h"

const uint16_t kConfigPathCapacity = kDosPathCapacity;
const bool kPathKeepsCase = false;

char configPath[kDosPathCapacity];
char configTempPath[kDosPathCapacity];

// A DOS name holds no control codes.
const char* ShownConfigPath() {
  return configPath;
}
