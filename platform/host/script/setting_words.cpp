// What a script may give a setting. A setting that the menu edits takes
// what its editor takes. A port takes no block that reaches the system
// board's ports, which no run writes. Every other one takes what survives a
// save and a load: the loader reads no sign, turns a value above a row's check
// into 0, keeps a mute's low byte, and reads AnalogVolumeFunc in hexadecimal
// though the writer writes it in decimal, so only a single digit reads back as
// written.
#include "platform/host/script/setting_words.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>

#include "hw/ports.h"
#include "mixer/level_encoding.h"
#include "mixer/mixer_channels.h"
#include "platform/host/privilege/port_allowlist.h"
#include "platform/host/process/host_lines.h"
#include "settings/profile_lookup.h"
#include "ui/control_kinds.h"

namespace {

// A script's own text is quoted in a message up to this many characters.
constexpr int kQuotedCapacity = 64;

// The menu's editor for the row, or null when the menu does not edit it.
const ControlKindRow* EditorOf(const SettingRow& row) {
  if (row.width != kWidthWord && row.width != kWidthByte) return nullptr;
  for (uint16_t i = 0; i < kControlKindCount; ++i) {
    const ControlKindRow& kind = kControlKinds[i];
    if (kind.field == row.field &&
        kind.byteField == (row.width == kWidthByte)) {
      return &kind;
    }
  }
  return nullptr;
}

uint16_t AtMost(uint16_t a, uint16_t b) {
  return a < b ? a : b;
}

bool IsBalance(const SettingRow& row) {
  if (row.width != kWidthWord) return false;
  for (const MixerChannel& channel : kMixerChannels) {
    if (channel.balance == row.field) return true;
  }
  return false;
}

}  // namespace

AcceptedValues AcceptedValuesOf(const SettingRow& row) {
  AcceptedValues accepted = {0xFFFF, row.format == kWriteHex};
  const ControlKindRow* editor = EditorOf(row);
  if (editor != nullptr) {
    accepted.maximum = static_cast<uint16_t>(kPrompts[editor->variant].maximum);
    return accepted;
  }
  if (IsBalance(row)) {
    accepted.maximum = kBalanceRightOnly;
    return accepted;
  }
  if (row.width == kWidthByte) accepted.maximum = 0xFF;
  if (row.check != kCheckNone) {
    accepted.maximum = AtMost(accepted.maximum, row.check);
  }
  if (row.format == kWriteSigned) {
    accepted.maximum = AtMost(accepted.maximum, 0x7FFF);
  }
  if (row.radix == kReadHex && row.format != kWriteHex) {
    accepted.maximum = AtMost(accepted.maximum, 9);
  }
  return accepted;
}

namespace {

// Digits alone, in the row's base, up to maximum.
bool ParseNumber(const char* text, const AcceptedValues& accepted,
                 uint16_t* number) {
  uint32_t value = 0;
  if (*text == '\0') return false;
  for (; *text != '\0'; ++text) {
    int digit = -1;
    if (*text >= '0' && *text <= '9') digit = *text - '0';
    if (accepted.hex && *text >= 'a' && *text <= 'f') digit = *text - 'a' + 10;
    if (accepted.hex && *text >= 'A' && *text <= 'F') digit = *text - 'A' + 10;
    if (digit < 0) return false;
    value = value * (accepted.hex ? 16 : 10) + static_cast<uint32_t>(digit);
    if (value > accepted.maximum) return false;
  }
  *number = static_cast<uint16_t>(value);
  return true;
}

// A name that the file holds on its line and the loader reads back: no
// line end, no comment sign, no blank at the end, and short enough.
bool TakeName(const char* text, char* name) {
  size_t length = strlen(text);
  if (length >= kNameCapacity) return false;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] < 0x20 || text[i] > 0x7E || text[i] == ';') return false;
  }
  if (length > 0 && text[length - 1] == ' ') return false;
  memcpy(name, text, length + 1);
  UpperCaseOutsideQuotes(name);  // as the loader reads every line
  return true;
}

// A number within the row's values, or a sign and a step of any size in
// the row's base.
bool TakeNumber(const char* text, const SettingRow& row, SettingWord* word) {
  AcceptedValues accepted = AcceptedValuesOf(row);
  word->step = SettingStep::kTo;
  if (*text == '+' || *text == '-') {
    word->step = *text == '+' ? SettingStep::kUp : SettingStep::kDown;
    accepted.maximum = 0xFFFF;
    ++text;
  }
  return ParseNumber(text, accepted, &word->number);
}

// The two ports' rows: a block there would reach the system board's ports.
bool IsPortRow(const SettingRow& row) {
  return row.section == kSectionAddr;
}

uint16_t BlockOf(const SettingRow& row) {
  return row.width == kWidthPort ? kSbPortBlock : kWssPortBlock;
}

// A port given as it is; a step's port is known only once it is taken,
// and the claim of its block refuses it then, before anything is saved.
bool TakePort(const SettingRow& row, const SettingWord& word) {
  return word.step != SettingStep::kTo || word.number == 0 ||
         !ReachesSystemBoard(word.number, BlockOf(row));
}

void DescribeAccepted(const char* text, const SettingRow& row, char* error,
                      size_t capacity) {
  if (IsPortRow(row)) {
    char board[64];
    DescribeSystemBoardPorts(board, sizeof board);
    FormatHostLine(error, capacity,
                   "--set=%.*s: %s takes 0, or a hexadecimal port up to ffff "
                   "whose %u ports miss the system board's, %s, or a step "
                   "+N or -N",
                   kQuotedCapacity, text, row.key,
                   static_cast<unsigned>(BlockOf(row)), board);
    return;
  }
  if (row.width == kWidthName) {
    FormatHostLine(error, capacity,
                   "--set=%.*s: %s takes a name of at most %u characters, "
                   "printable, without \";\" or a blank at its end",
                   kQuotedCapacity, text, row.key,
                   static_cast<unsigned>(kNameCapacity - 1));
    return;
  }
  AcceptedValues accepted = AcceptedValuesOf(row);
  FormatHostLine(error, capacity,
                 accepted.hex ? "--set=%.*s: %s takes a hexadecimal number "
                                "from 0 to %x, or a step +N or -N"
                              : "--set=%.*s: %s takes 0 to %u, or a step +N "
                                "or -N",
                 kQuotedCapacity, text, row.key,
                 static_cast<unsigned>(accepted.maximum));
}

}  // namespace

const SettingRow* FindSettingKey(const char* key, size_t length) {
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    const SettingRow& row = kSettingRows[i];
    if (strlen(row.key) == length && strncasecmp(row.key, key, length) == 0) {
      return &row;
    }
  }
  return nullptr;
}

bool ReadSettingWord(const char* text, SettingWord* word, char* error,
                     size_t capacity) {
  const char* equals = strchr(text, '=');
  if (equals == nullptr) {
    FormatHostLine(error, capacity,
                   "bad option --set=%.*s; use --set=KEY=VALUE",
                   kQuotedCapacity, text);
    return false;
  }
  size_t length = static_cast<size_t>(equals - text);
  word->row = FindSettingKey(text, length);
  if (word->row == nullptr) {
    char option[kQuotedCapacity + 8];
    snprintf(option, sizeof option, "--set=%.*s", kQuotedCapacity, text);
    DescribeUnknownKey(option, text, length, error, capacity);
    return false;
  }
  const char* value = equals + 1;
  bool taken = word->row->width == kWidthName
                   ? TakeName(value, word->name)
                   : TakeNumber(value, *word->row, word);
  if (taken && IsPortRow(*word->row)) taken = TakePort(*word->row, *word);
  if (!taken) DescribeAccepted(text, *word->row, error, capacity);
  return taken;
}

void StoreSettingWord(const SettingWord& word, MixerSettings* record) {
  const SettingRow& row = *word.row;
  if (row.width == kWidthName) {
    memcpy(kNames[row.field], word.name, kNameCapacity);
    return;
  }
  uint16_t number = word.number;
  if (word.step != SettingStep::kTo) {
    uint16_t top = AcceptedValuesOf(row).maximum;
    uint16_t held = AtMost(ReadSettingNumber(row, record), top);
    if (word.step == SettingStep::kUp) {
      number = number > top - held ? top : static_cast<uint16_t>(held + number);
    } else {
      number = number > held ? 0 : static_cast<uint16_t>(held - number);
    }
  }
  StoreSettingNumber(row, record, number);
}

void DescribeUnknownKey(const char* option, const char* key, size_t length,
                        char* error, size_t capacity) {
  int quoted =
      length < kQuotedCapacity ? static_cast<int>(length) : kQuotedCapacity;
  // Every key, each after a blank; the line is cut, if at all, as a whole.
  char keys[kSettingCount * (kUpperNameCapacity + 1) + 1];
  size_t used = 0;
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    used +=
        static_cast<size_t>(snprintf(keys + used, sizeof keys - used, " %.*s",
                                     kUpperNameCapacity, kSettingRows[i].key));
  }
  keys[used] = '\0';
  FormatHostLine(error, capacity,
                 "%.*s: no setting is called %.*s; the keys are:%s",
                 kQuotedCapacity + 8, option, quoted, key, keys);
}
