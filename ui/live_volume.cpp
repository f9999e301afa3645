// The hardware volume control belongs to the user's hand, not to the
// editor: its position is copied into both records every time it is read.
#include "ui/live_volume.h"

#include "base/clib.h"
#include "hw/card_lock.h"
#include "hw/hardware_volume.h"
#include "settings/mixer_settings.h"
#include "ui/text_output.h"

constexpr uint16_t kFigureCapacity = 80;

uint16_t HardwareVolumeShown() {
  return settings.AnalogVolumeFunc == 1 && settings.SSAddr != 0 ? 1 : 0;
}

// A card that another program holds is not waited for: the reading is
// skipped, and the next turn tries again.
void ShowHardwareVolume() {
  if (TakeCardIfFree() != 0) return;
  uint16_t level = ReadHardwareVolume(&settings);
  UnlockCard();
  settings.MasterVolume = level;
  savedSettings.MasterVolume = level;
  char figure[kFigureCapacity];
  FormatText(figure, kFigureCapacity, "%d",
             static_cast<int>(static_cast<int16_t>(level)));
  WriteTextAt(kLiveVolumeRow, kLiveVolumeColumn, figure, kAttrBrightWhite);
}
