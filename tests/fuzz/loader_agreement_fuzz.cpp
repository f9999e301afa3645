// The one-pass loader against the loader that looked each key up on its
// own, over any dosmixer.cfg, NUL bytes included: a difference in what
// they leave in the record, SBAddr or the names aborts.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "settings/config_loader.h"
#include "settings/config_path.h"
#include "settings/mixer_settings.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/support/key_by_key_loader.h"

namespace {

struct Loaded {
  MixerSettings record;
  uint16_t sbAddr;
  char names[3][kNameCapacity];
};

// Runs load from the program's start and takes what it left.
Loaded LoadWith(uint16_t (*load)(MixerSettings*)) {
  Loaded loaded;
  memset(&loaded, 0, sizeof loaded);
  settings = MixerSettings();
  SBAddr = 0x220;
  for (char* name : {VidName, I2S0NAME, I2S1NAME})
    memset(name, 0, kNameCapacity);
  load(&settings);
  loaded.record = settings;
  loaded.sbAddr = SBAddr;
  memcpy(loaded.names[0], VidName, kNameCapacity);
  memcpy(loaded.names[1], I2S0NAME, kNameCapacity);
  memcpy(loaded.names[2], I2S1NAME, kNameCapacity);
  return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LocateConfigInFuzzFolder();
  WriteFuzzFile("dosmixer.cfg", data, size);
  Loaded byKey = LoadWith(LoadSettingsKeyByKey);
  Loaded onePass = LoadWith(LoadSettings);
  if (memcmp(&byKey, &onePass, sizeof byKey) != 0) abort();
  return 0;
}
