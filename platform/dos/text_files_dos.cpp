// Text files on MS-DOS over the handle functions of int 21h. A line feed
// goes out as CR LF and a CR LF comes back as a line feed, so dosmixer.cfg
// is the same file that the Linux build writes. A lone CR stays in the
// line, as the C runtime's text mode keeps it.
#include <stdint.h>

#include "base/clib.h"
#include "platform/dos/dos_services.h"
#include "settings/config_path.h"

// At most this many files are open at once; the lookup and the writer each
// hold one, and a spare keeps a third caller from failing.
constexpr uint16_t kOpenFileLimit = 3;
constexpr uint16_t kReadBufferSize = 128;

struct TextFile {
  uint16_t inUse;
  uint16_t writing;  // committed to the disk before it is closed
  uint16_t handle;
  uint16_t next;    // the next unread byte of buffer
  uint16_t filled;  // the bytes that the last read gave
  char buffer[kReadBufferSize];
};

namespace {

TextFile openFiles[kOpenFileLimit];

// A disk error (a write-protected floppy, a drive without its disk) makes
// DOS ask "Abort, Retry, Ignore, Fail?" over the menu, and wait at the
// question for good when the keys come from a file. During each of the
// program's own file operations the answer is Fail: the call returns an
// error, and the program says what went wrong in its own words. The
// handler found comes back at the end of the operation.
class FailingDiskErrors {
 public:
  FailingDiskErrors() : found_(DosGetVector(kCriticalErrorVector)) {
    DosSetVector(kCriticalErrorVector, FailingCriticalErrorHandler());
  }
  ~FailingDiskErrors() { DosSetVector(kCriticalErrorVector, found_); }

 private:
  FarAddress found_;
};

TextFile* FreeSlot() {
  for (TextFile& file : openFiles)
    if (!file.inUse) return &file;
  return nullptr;
}

// The next byte of the file, or -1 at its end or on a read error.
int16_t NextByte(TextFile* file) {
  if (file->next == file->filled) {
    FailingDiskErrors failing;
    int32_t got = DosReadFile(file->handle, file->buffer, kReadBufferSize);
    if (got <= 0) return -1;
    file->filled = static_cast<uint16_t>(got);
    file->next = 0;
  }
  return static_cast<uint8_t>(file->buffer[file->next++]);
}

// Writes count bytes; a disk that takes fewer is a failure too.
int WriteAll(uint16_t handle, const char* bytes, uint16_t count) {
  if (count == 0) return 0;
  return DosWriteFile(handle, bytes, count) == count ? 0 : 1;
}

// The name that ReplaceFile keeps the old file under while the new one
// takes its place: the same name with the extension BAK.
void FormBackupPath(const char* path, char* backup) {
  uint16_t stem = TextLength(path);
  for (uint16_t i = stem; i > 0; --i) {
    char c = path[i - 1];
    if (c == '.') {
      stem = i - 1;
      break;
    }
    if (c == '\\' || c == '/' || c == ':') break;
  }
  if (stem > kDosPathCapacity - 5) stem = kDosPathCapacity - 5;
  CopyText(backup, path, static_cast<uint16_t>(stem + 1));
  CopyText(backup + stem, ".BAK", 5);
}

// A power cut inside ReplaceFile can leave the settings file under its
// backup name alone; it is a whole file, so it is read in its place. Other
// files are read only under their own names.
int32_t OpenForReading(const char* path) {
  int32_t handle = DosOpenForReading(path);
  if (handle >= 0 || CompareText(path, configPath, kConfigPathCapacity) != 0)
    return handle;
  char backup[kDosPathCapacity];
  FormBackupPath(path, backup);
  return DosOpenForReading(backup);
}

}  // namespace

TextFile* OpenTextFile(const char* path, const char* mode) {
  FailingDiskErrors failing;
  TextFile* file = FreeSlot();
  if (file == nullptr) return nullptr;
  int32_t handle;
  if (mode[0] == 'w')
    handle = DosCreateFile(path);
  else if (mode[0] == 'r')
    handle = OpenForReading(path);
  else
    return nullptr;
  if (handle < 0) return nullptr;
  file->inUse = 1;
  file->writing = mode[0] == 'w' ? 1 : 0;
  file->handle = static_cast<uint16_t>(handle);
  file->next = 0;
  file->filled = 0;
  return file;
}

int ReadTextLine(TextFile* file, char* buffer, int capacity) {
  int length = 0;
  while (length < capacity - 1) {
    int16_t c = NextByte(file);
    if (c < 0) break;
    if (c == '\r') {
      int16_t next = NextByte(file);
      if (next == '\n') {
        c = next;
      } else if (next >= 0) {
        --file->next;  // the byte just read stays for the next call
      }
    }
    buffer[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (capacity > 0) buffer[length] = '\0';
  return length > 0 ? 1 : 0;
}

// The text goes out in pieces between its line feeds, each line feed as
// CR LF, without a copy of the text.
int WriteTextString(TextFile* file, const char* text) {
  FailingDiskErrors failing;
  const char* start = text;
  for (const char* p = text;; ++p) {
    if (*p != '\n' && *p != '\0') continue;
    uint16_t count = static_cast<uint16_t>(p - start);
    if (WriteAll(file->handle, start, count) != 0) return 1;
    if (*p == '\0') return 0;
    if (WriteAll(file->handle, "\r\n", 2) != 0) return 1;
    start = p + 1;
  }
}

// A written file reaches the disk, its clusters and its directory entry,
// before ReplaceFile renames it: a power cut after the renames never finds
// the new name on clusters that were not written. A DOS without the commit
// has the close alone, which writes what a close writes.
int CloseTextFile(TextFile* file) {
  FailingDiskErrors failing;
  file->inUse = 0;
  uint16_t error = file->writing != 0 ? DosCommitFile(file->handle) : 0;
  bool committed = error == 0 || error == kDosNoSuchFunction;
  return DosCloseFile(file->handle) >= 0 && committed ? 0 : 1;
}

int RemoveFile(const char* path) {
  FailingDiskErrors failing;
  return DosDeleteFile(path) < 0 ? 1 : 0;
}

// DOS renames only onto a free name, so the old file steps aside under
// its backup name first and goes only once the new one stands in its
// place. Whenever the power fails, one whole file is there to read: the
// old one, its backup, or the new one. A backup without the file beside
// it is the only copy and stays until the new file is in place.
int ReplaceFile(const char* from, const char* to) {
  FailingDiskErrors failing;
  char backup[kDosPathCapacity];
  FormBackupPath(to, backup);
  bool moved = false;
  if (DosFileAttributes(to) >= 0) {
    DosDeleteFile(backup);
    if (DosRenameFile(to, backup) < 0) return 1;
    moved = true;
  }
  if (DosRenameFile(from, to) < 0) {
    if (moved) DosRenameFile(backup, to);
    return 1;
  }
  DosDeleteFile(backup);
  return 0;
}

int IsWriteProtected(const char* path) {
  FailingDiskErrors failing;
  int32_t attributes = DosFileAttributes(path);
  if (attributes < 0) return 0;
  // The renames would move a folder of that name aside for good.
  if ((attributes & kAttributeDirectory) != 0) return kNotRegularFile;
  return (attributes & kAttributeReadOnly) != 0 ? kWriteProtected : 0;
}
