// The name of dosmixer.cfg. What each target decides about it the core only
// declares: each target defines those in its own config_path file, bound
// at link time. Where the file lies follows from the program's path.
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

// configPath as messages show it: on Linux, where a name may hold any
// byte, with the bytes that a terminal would act on escaped (\x1b); on DOS
// configPath itself.
const char* ShownConfigPath();

// The length of path's directory part, its last "/" or "\\" included, or
// its drive ("C:") when driveEnds and nothing follows it but the name.
uint16_t DirectoryLength(const char* path, bool driveEnds);
// Fills configPath from the program's own path (word 0).
void LocateConfigFile(const char* programPath);

#endif  // SETTINGS_CONFIG_PATH_H_
