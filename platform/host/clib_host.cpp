// The narrow C library on Linux, over <cstdio> and <cstring>.
#include "platform/host/clib_host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clib.h"
#include "platform/host/platform_config.h"

int hostWriteFailAfter = -1;

int FormatTextList(char* buffer, uint16_t capacity, const char* format,
                   va_list args) {
  if (capacity == 0) return 0;
  int length = vsnprintf(buffer, capacity, format, args);
  if (length < 0) {
    buffer[0] = '\0';
    return 0;
  }
  return length < capacity ? length : capacity - 1;
}

int FormatText(char* buffer, uint16_t capacity, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int length = FormatTextList(buffer, capacity, format, args);
  va_end(args);
  return length;
}

// PrintText is the console's (console_host.cpp).
void PrintFormat(const char* format, ...) {
  char line[kConfigPathCapacity + 256];  // room for a message that names a path
  va_list args;
  va_start(args, format);
  FormatTextList(line, sizeof line, format, args);
  va_end(args);
  PrintText(line);
}

// A text file is a binary stdio stream: line feeds are widened to CR LF on
// writing and CRs dropped on reading here, so one file serves both targets.
static FILE* StreamOf(TextFile* file) {
  return reinterpret_cast<FILE*>(file);
}

TextFile* OpenTextFile(const char* path, const char* mode) {
  bool writing = mode[0] == 'w';
  return reinterpret_cast<TextFile*>(fopen(path, writing ? "wb" : "rb"));
}

int ReadTextLine(TextFile* file, char* buffer, int capacity) {
  int length = 0;
  while (length < capacity - 1) {
    int c = getc(StreamOf(file));
    if (c == EOF) break;
    if (c == '\r') continue;
    buffer[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[length] = '\0';
  return length > 0 ? 1 : 0;
}

int WriteTextString(TextFile* file, const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (hostWriteFailAfter == 0) return 1;
    if (hostWriteFailAfter > 0) --hostWriteFailAfter;
    if (*p == '\n' && putc('\r', StreamOf(file)) == EOF) return 1;
    if (putc(*p, StreamOf(file)) == EOF) return 1;
  }
  return 0;
}

int CloseTextFile(TextFile* file) {
  return fclose(StreamOf(file)) == 0 ? 0 : 1;
}

int RemoveFile(const char* path) {
  return remove(path) == 0 ? 0 : 1;
}

// The new file takes the old one's permissions, so that a save does not
// open up (or shut) a file that its owner had set.
int ReplaceFile(const char* from, const char* to) {
  struct stat old;
  if (stat(to, &old) == 0) chmod(from, old.st_mode & 07777);
  return rename(from, to) == 0 ? 0 : 1;
}

// The file's own mode decides, not the caller's rights: root may write any
// file, but a file without write bits counts as read-only, as on DOS.
int IsWriteProtected(const char* path) {
  struct stat info;
  if (stat(path, &info) != 0) return 0;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return 1;
  return access(path, W_OK) == 0 ? 0 : 1;
}

int CompareText(const char* a, const char* b, uint16_t count) {
  return strncmp(a, b, count);
}

uint16_t TextLength(const char* text) {
  size_t length = strlen(text);
  return length > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(length);
}

void CopyText(char* destination, const char* source, uint16_t capacity) {
  if (capacity == 0) return;
  size_t length = strnlen(source, capacity - 1);
  memcpy(destination, source, length);
  destination[length] = '\0';
}

HostShutdownHook hostShutdownHook = nullptr;

// Output that standard output could not take (a full disk, a closed pipe)
// is a failure, even where the program itself went well: stdio's error
// flag keeps any earlier failed write.
void ExitProgram(int status) {
  fflush(stdout);
  if (hostShutdownHook != nullptr) hostShutdownHook();
  if (fflush(stdout) != 0 || ferror(stdout) != 0) {
    fputs("27brt40t: cannot write to standard output\n", stderr);
    if (status == 0) status = 1;
  }
  exit(status);
}
