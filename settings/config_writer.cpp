// Writing dosmixer.cfg. The new text goes to a temporary file beside it,
// which takes the old file's place only once it is written and closed
// whole: a full disk or a failing write leaves the old settings on disk.
#include "settings/config_writer.h"

#include "base/clib.h"
#include "settings/config_path.h"
#include "settings/setting_table.h"

namespace {

// An 8.3 name, so that the same temporary file serves DOS.
constexpr const char kTempName[] = "dosmixer.tmp";

int PutInTextFile(void* file, const char* text) {
  return WriteTextString(static_cast<TextFile*>(file), text);
}

// Writes every line and closes the file; 0 only when all of it went out.
uint16_t WriteAllLines(TextFile* file, const MixerSettings* source) {
  uint16_t failed = EmitSettingsText(source, PutInTextFile, file);
  if (CloseTextFile(file) != 0) failed = 1;
  return failed;
}

// The temporary file's name: configPath's directory (a drive letter alone,
// as in C:dosmixer.cfg, counts as one) and kTempName.
void FormTempPath(char* tempPath) {
  uint16_t directory = DirectoryLength(configPath, true);
  CopyText(tempPath, configPath, static_cast<uint16_t>(directory + 1));
  CopyText(tempPath + directory, kTempName,
           static_cast<uint16_t>(kConfigPathCapacity - directory));
}

// The line for each reason why the file may not be replaced, by the
// reason's number.
constexpr const char* kRefusalLines[] = {
    "\r\nError, Can't open configuration file \"%s\" for writing!\n\r",
    "\r\nError, Can't open configuration file \"%s\" for writing!\n\r",
    "\r\nError, configuration file \"%s\" is not a regular file, "
    "nothing saved!\n\r",
    "\r\nError, configuration file \"%s\" changed since it was read, "
    "nothing saved!\n\r",
};
static_assert(sizeof kRefusalLines / sizeof kRefusalLines[0] ==
                  kChangedSinceRead + 1,
              "a line for every reason");

uint16_t ReportOpenError(int reason = kWriteProtected) {
  if (reason < 0 || reason > kChangedSinceRead) reason = kWriteProtected;
  PrintFormat(kRefusalLines[reason], ShownConfigPath());
  return 1;
}

// A line built a piece at a time, cut where FormatText would cut it: at
// kSettingLineCapacity - 1 characters. A line of the table is built by
// hand, the text formatter's work per line being many times the line's.
struct LineBuilder {
  char* line;
  uint16_t used;
};

void Append(LineBuilder* built, const char* text) {
  while (*text != '\0' && built->used + 1 < kSettingLineCapacity) {
    built->line[built->used++] = *text++;
  }
  built->line[built->used] = '\0';
}

// The digits of number in radix (10, or 16 in lower case), a minus sign
// first when negative, as %d, %u and %x print it.
void AppendNumber(LineBuilder* built, uint32_t number, uint16_t radix,
                  bool negative) {
  char digits[12];
  uint16_t at = sizeof digits - 1;
  digits[at] = '\0';
  do {
    digits[--at] = "0123456789abcdef"[number % radix];
    number /= radix;
  } while (number != 0);
  if (negative) digits[--at] = '-';
  Append(built, digits + at);
}

}  // namespace

void FormatSettingLine(const SettingRow& row, const MixerSettings* source,
                       char* line) {
  uint16_t number =
      row.width == kWidthName ? 0 : ReadSettingNumber(row, source);
  LineBuilder built = {line, 0};
  Append(&built, row.key);
  Append(&built, "=");
  switch (row.format) {
    case kWriteSigned: {
      const int16_t value = static_cast<int16_t>(number);
      const uint32_t magnitude =
          value < 0 ? 0u - static_cast<uint32_t>(static_cast<int32_t>(value))
                    : static_cast<uint32_t>(value);
      AppendNumber(&built, magnitude, 10, value < 0);
      break;
    }
    case kWriteUnsigned:
      AppendNumber(&built, number, 10, false);
      break;
    case kWriteHex:
      AppendNumber(&built, number, 16, false);
      break;
    case kWriteText:
      Append(&built, kNames[row.field]);
      break;
  }
  Append(&built, "\n");
}

uint16_t EmitSettingsText(const MixerSettings* source, SettingsTextSink put,
                          void* sink) {
  char line[kSettingLineCapacity];
  uint8_t section = kKeep;
  for (uint16_t i = 0; i < kSettingCount; ++i) {
    const SettingRow& row = kSettingRows[i];
    if (row.section != section) {
      section = row.section;
      FormatText(line, kSettingLineCapacity, "[%s]\n", kSectionNames[section]);
      if (put(sink, line) != 0) return 1;
    }
    FormatSettingLine(row, source, line);
    if (put(sink, line) != 0) return 1;
    if (row.trailer != kTrailNone &&
        put(sink, kTrailerTexts[row.trailer]) != 0) {
      return 1;
    }
  }
  return 0;
}

uint16_t SaveSettings(const MixerSettings* source) {
  // A rename would pass over the protection of a read-only file.
  if (configPath[0] == '\0') return ReportOpenError();
  int refusal = IsWriteProtected(configPath);
  if (refusal != 0) return ReportOpenError(refusal);
  FormTempPath(configTempPath);
  TextFile* file = OpenTextFile(configTempPath, "wt");
  if (file == nullptr) return ReportOpenError();
  int replaced = 1;
  if (WriteAllLines(file, source) != 0 ||
      (replaced = ReplaceFile(configTempPath, configPath)) == 1) {
    RemoveFile(configTempPath);
    PrintFormat("\r\nError, Can't write configuration file \"%s\"!\n\r",
                ShownConfigPath());
    return 1;
  }
  // The new file is there to read: the save is done.
  if (replaced == kReplacedUnsynced) {
    PrintFormat(
        "\r\nWarning, configuration file \"%s\" is saved, but the folder's "
        "record of it may not have reached the disk!\n\r",
        ShownConfigPath());
  }
  return 0;
}
