// The menu of the controls: built once from the loaded settings, each
// listed control numbered by its slot, drawn with its current value.
#include "ui/control_menu.h"

#include "base/clib.h"
#include "settings/mixer_settings.h"
#include "settings/setting_fields.h"
#include "ui/control_kinds.h"
#include "ui/live_volume.h"
#include "ui/text_output.h"

ControlSlot ControlMenu[kMenuSlots];

constexpr uint16_t kMenuLineCapacity = 128;

static bool ControlListed(const ControlKindRow* row) {
  if (!row->needsCodec) return true;
  if (settings.SSAddr == 0) return false;
  return row->gate == kNoField || ReadWordField(&settings, row->gate) != 0;
}

// With every optional control present there is one control more than
// slots 1 to F: the last in order (the treble) then finds no slot and is
// left out, so the table is never written past its end.
void BuildControlMenu() {
  for (uint16_t slot = 0; slot < kMenuSlots; ++slot) {
    ControlMenu[slot].present = 0;
  }
  uint16_t next = 1;
  for (uint16_t i = 0; i < kControlKindCount && next < kMenuSlots; ++i) {
    const ControlKindRow* row = &kControlKinds[i];
    if (!ControlListed(row)) continue;
    ControlSlot* slot = &ControlMenu[next];
    slot->present = 1;
    slot->kind = row->kind;
    FormatText(slot->label, kLabelCapacity, "%01X. %s",
               static_cast<unsigned>(next), row->text);
    ++next;
  }
}

void ShowMenuLine(int16_t row, int16_t column, int16_t slot) {
  if (slot < 0 || slot >= static_cast<int16_t>(kMenuSlots)) return;
  const ControlSlot* entry = &ControlMenu[slot];
  const ControlKindRow* kind = FindControlKind(entry->kind);
  int value = 0;
  if (kind != nullptr) {
    value = static_cast<int16_t>(ReadControlValue(kind, &settings));
  }
  char line[kMenuLineCapacity];
  FormatText(line, kMenuLineCapacity, "%-26s = %d", entry->label, value);
  WriteTextAt(row, column, line, kAttrBrightWhite);
  if (HardwareVolumeShown()) ShowHardwareVolume();
}
