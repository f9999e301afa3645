// Start-up: the command line, the defaults, the configuration, then one of
// the three ways. The card is left alone until a way is chosen, except for
// the hardware volume set-up.
#include "driver/program.h"

#include <stdint.h>

#include "base/clib.h"
#include "driver/exit_status.h"
#include "driver/menu_loop.h"
#include "driver/options.h"
#include "driver/wss_question.h"
#include "hw/card_lock.h"
#include "hw/ports.h"
#include "mixer/apply_settings.h"
#include "settings/config_change.h"
#include "settings/config_loader.h"
#include "settings/config_path.h"
#include "settings/mixer_settings.h"
#include "ui/control_menu.h"

namespace {

// The WSS block is claimed once its port is known, whichever way it came.
void ClaimWssBlock() {
  if (settings.SSAddr != 0) ClaimPortBlock(settings.SSAddr, kWssPortBlock);
}

}  // namespace

void ClaimCardBlocks() {
  if (SBAddr != 0) ClaimPortBlock(SBAddr, kSbPortBlock);
  ClaimWssBlock();
}

const char* configFileOverride = nullptr;
bool configFileNamed = false;

uint16_t LocateSettingsAndReadOptions(int argc, char** argv) {
  SBAddr = kSbDefaultBase;
  settings.SSAddr = 0;
  LocateConfigFile(argv[0]);
  if (configFileOverride != nullptr) {
    CopyText(configPath, configFileOverride, kConfigPathCapacity);
  }
  return argc > 1 ? ReadOptions(argc, argv) : 0;
}

void LoadSettingsUnderOptions(int argc) {
  LoadSettings(&settings);
  if (argc > 1) ReadPortOptions();
}

uint16_t RefuseUnreadableNamedFile() {
  if (!configFileNamed || ConfigFileReadable() != 0) return 0;
  PrintFormat("Error, Can't read configuration file \"%s\"!\n\r",
              ShownConfigPath());
  return 1;
}

int ProgramMain(int argc, char** argv) {
  if (LocateSettingsAndReadOptions(argc, argv) != 0) {
    PrintHelp();
    return 0;
  }
  if (autoMode == 1 && RefuseUnreadableNamedFile() != 0) return kFailedStatus;
  // A save waits for the card too, so no save lands between the loader's
  // pass over dosmixer.cfg and its look at system.ini unless it outwaits
  // the lock's bound; /AUTO keeps the card until that file is applied.
  LockCard();
  LoadSettingsUnderOptions(argc);
  ClaimCardBlocks();
  // The last block is claimed unless the WSS question is still to come.
  bool askingForWss = autoMode != 1 && settings.SSAddr == 0;
  if (!askingForWss) EndPortClaims();
  SetUpVolumeControl(&settings);
  if (autoMode == 1) {
    uint16_t failed = ApplySettings(&settings, SBAddr, debugMode);
    UnlockCard();
    return failed == 0 ? kDoneStatus : kFailedStatus;
  }
  // The menu's S sees from this whether another program saved meanwhile.
  NoteConfigFile();
  UnlockCard();
  if (askingForWss) {
    AskForWssPort();
    ClaimWssBlock();
    EndPortClaims();
  }
  savedSettings = settings;
  BuildControlMenu();
  return RunMenuLoop();
}
