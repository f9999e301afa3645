// The loader over any dosmixer.cfg and system.ini: the input's bytes up to
// its first NUL are the one, the rest the other.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>

#include "settings/config_loader.h"
#include "settings/config_path.h"
#include "settings/mixer_settings.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LocateConfigInFuzzFolder();
  const void* end = memchr(data, 0, size);
  size_t configSize = end ? static_cast<const uint8_t*>(end) - data : size;
  WriteFuzzFile("dosmixer.cfg", data, configSize);
  size_t rest = end ? configSize + 1 : size;
  WriteFuzzFile("system.ini", data + rest, size - rest);
  MixerSettings settings;
  memset(&settings, 0, sizeof(settings));
  LoadSettings(&settings);
  return 0;
}
