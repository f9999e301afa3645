// Which settings an apply leaves off the card is the gates' to say
// (mixer/write_gates.h); here they become a line for a person.
#include "platform/host/script/unreached_settings.h"

#include <stdio.h>
#include <string.h>

#include "mixer/write_gates.h"
#include "settings/config_writer.h"

namespace {

// The gate's switch as the file holds it, "SSAddr=0", or empty.
void DescribeSwitch(const WriteGate& gate, const MixerSettings* s, char* text,
                    size_t capacity) {
  text[0] = '\0';
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    const SettingRow& row = kSettingRows[i];
    if (row.width != kWidthWord || row.field != gate.field) continue;
    char line[kSettingLineCapacity];
    FormatSettingLine(row, s, line);
    line[strcspn(line, "\n")] = '\0';
    snprintf(text, capacity, " (%s)", line);
    return;
  }
}

}  // namespace

bool DescribeUnreachedSetting(const SettingRow& row, const MixerSettings* s,
                              char* note, size_t capacity) {
  note[0] = '\0';
  if (row.width != kWidthWord && row.width != kWidthByte) return false;
  const WriteGate* gate = ClosedGateOf(s, row.field);
  if (gate == nullptr) return false;
  // A switch turned off is off by the user's word.
  if (gate->field == row.field && ReadSettingNumber(row, s) == 0) return false;
  char setting[kSettingLineCapacity + 4];
  DescribeSwitch(*gate, s, setting, sizeof setting);
  snprintf(note, capacity, "%s is saved; %s%s", row.key, gate->lacking,
           setting);
  return true;
}
