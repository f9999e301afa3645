// Asking for one control's new value below the menu, and the save question.
// Replies are read as a C "%d" conversion reads them, by our own parse, so
// that both targets take the same replies.
#include "ui/value_editor.h"

#include "base/clib.h"
#include "settings/mixer_settings.h"
#include "ui/control_kinds.h"
#include "ui/control_menu.h"
#include "ui/keys.h"
#include "ui/text_output.h"

constexpr uint16_t kReplyCapacity = 80;

static bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Leading white space, an optional sign, then digits. Gives 0 when no digit
// follows; a number beyond the 16-bit range counts as no number, so it can
// never wrap into the accepted range.
static uint16_t ParseReplyNumber(const char* text, int16_t* number) {
  while (IsWhiteSpace(*text)) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  if (*text < '0' || *text > '9') return 0;
  int32_t value = 0;
  bool overflow = false;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > 32768) {
      overflow = true;
      value = 32768;
    }
  }
  if (negative) value = -value;
  if (overflow || value > 32767) return 0;
  *number = static_cast<int16_t>(value);
  return 1;
}

// With fifteen controls listed the prompt line would fall one row below the
// screen's last row; the heading then takes the blank row above the menu's
// prompt row instead, so both lines stay on the screen.
int16_t PromptLineRow() {
  int16_t row = originRow + promptRowOffset + 1;
  return row > kLastScreenRow ? kLastScreenRow : row;
}

int16_t PromptValue(const char* heading, const char* prompt, int16_t current,
                    int16_t maximum) {
  char buffer[kReplyCapacity];
  FormatText(buffer, kReplyCapacity, "%s =%d", heading,
             static_cast<int>(current));
  int16_t row = PromptLineRow();
  WriteTextAt(row - 1, originCol - 5, buffer, kAttrBrightWhite);
  WriteTextAt(row, originCol - 5, prompt, kAttrYellow);
  ReadLine(buffer, kReplyCapacity);
  int16_t number;
  if (!ParseReplyNumber(buffer, &number)) return current;
  if (number < 0 || number > maximum) return current;
  return number;
}

void EditControl(uint16_t index) {
  if (index >= kMenuSlots || ControlMenu[index].present != 1) return;
  const ControlKindRow* row = FindControlKind(ControlMenu[index].kind);
  if (row == nullptr) return;
  const PromptRow* prompt = &kPrompts[row->variant];
  int16_t current = static_cast<int16_t>(ReadControlValue(row, &settings));
  int16_t value =
      PromptValue(row->heading, prompt->text, current, prompt->maximum);
  StoreControlValue(row, &settings, static_cast<uint16_t>(value));
}

uint16_t ConfirmSave() {
  WriteTextAt(originRow + promptRowOffset, originCol,
              "Do you want to save the modifications (Y/N) ? ", kAttrYellow);
  for (;;) {
    uint8_t key = ReadKey();
    if (key == 'Y' || key == 'y') return 1;
    if (key == 'N' || key == 'n') return 0;
  }
}

uint16_t ConfirmOverwrite() {
  int16_t row = PromptLineRow();
  WriteTextAt(row - 1, originCol - 5,
              "The settings file has changed since the menu read it.",
              kAttrYellow);
  WriteTextAt(row, originCol - 5,
              "O: overwrite it with the menu's values, R: reload it (edits "
              "lost) ",
              kAttrYellow);
  for (;;) {
    uint8_t key = ReadKey();
    if (key == 'O' || key == 'o') return 1;
    if (key == 'R' || key == 'r') return 0;
  }
}
