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

}  // namespace

void FormatSettingLine(const SettingRow& row, const MixerSettings* source,
                       char* line) {
  const char* key = row.key;
  uint16_t number =
      row.width == kWidthName ? 0 : ReadSettingNumber(row, source);
  switch (row.format) {
    case kWriteSigned:
      FormatText(line, kSettingLineCapacity, "%s=%d\n", key,
                 static_cast<int>(static_cast<int16_t>(number)));
      break;
    case kWriteUnsigned:
      FormatText(line, kSettingLineCapacity, "%s=%u\n", key,
                 static_cast<unsigned>(number));
      break;
    case kWriteHex:
      FormatText(line, kSettingLineCapacity, "%s=%x\n", key,
                 static_cast<unsigned>(number));
      break;
    case kWriteText:
      FormatText(line, kSettingLineCapacity, "%s=%s\n", key, kNames[row.field]);
      break;
  }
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
