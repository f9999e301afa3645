// The live figure of the card's hardware volume control.
#ifndef UI_LIVE_VOLUME_H_
#define UI_LIVE_VOLUME_H_

#include <stdint.h>

// Row 5, column 35: the empty row above the master volume's line, in the
// column of the menu's values. Absolute, not from the origin.
constexpr int16_t kLiveVolumeRow = 5;
constexpr int16_t kLiveVolumeColumn = 35;

// 1 when the hardware control drives the master volume and can be read.
uint16_t HardwareVolumeShown();
// Reads the control, stores the level as MasterVolume in settings and in
// savedSettings (so that it never counts as an edit) and writes the figure;
// nothing while another program holds the card.
void ShowHardwareVolume();

#endif  // UI_LIVE_VOLUME_H_
