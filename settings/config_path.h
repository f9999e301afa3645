// What each target decides about the name of dosmixer.cfg. The core only
// declares these; each target defines them in its own config_path file,
// bound at link time.
#ifndef SETTINGS_CONFIG_PATH_H_
#define SETTINGS_CONFIG_PATH_H_

#include <stdint.h>

// The size of configPath and configTempPath, the terminator included.
extern const uint16_t kConfigPathCapacity;
// True where file names have case: the path keeps the case of the
// executable's path and is cut at its directory part. False on DOS: the
// path is upper-cased and cut where the program's own file name starts.
extern const bool kPathKeepsCase;

// The full name of dosmixer.cfg, next to the executable.
extern char configPath[];
// The name of the writer's temporary file beside it.
extern char configTempPath[];

#endif  // SETTINGS_CONFIG_PATH_H_
