// The narrow C library of the core. Every core file reaches the C library
// through this header alone. The host maps it onto <cstdio> and <cstring>;
// the DOS runtime implements exactly this set and nothing more.
#ifndef BASE_CLIB_H_
#define BASE_CLIB_H_

#include <stdarg.h>
#include <stdint.h>

// Formatting. Only these conversions are used and supported: %d %u %x %02x
// %04x %s %-26s %01X. Integer arguments are passed as int or unsigned; a
// 16-bit field printed with %d is cast to int16_t first, so that both
// targets print it alike. The output is cut to capacity - 1 characters and
// always terminated; the result is the length stored.
int FormatText(char* buffer, uint16_t capacity, const char* format, ...);
int FormatTextList(char* buffer, uint16_t capacity, const char* format,
                   va_list args);

// Standard output. The core ends its lines "\n\r"; the DOS console takes
// the bytes as they are, Linux ends each line with LF alone.
void PrintText(const char* text);
// Formats into printLine, cut to fit as FormatText does, and prints it.
void PrintFormat(const char* format, ...);
// The line that PrintFormat formats into, kPrintLineCapacity bytes with
// room for a message that names a path: each console defines its own.
extern char printLine[];
extern const uint16_t kPrintLineCapacity;
// 1 when text with something to read in it (more than blanks and line
// ends) has reached the screen since the last call, else 0. Each console
// calls NoteShownText with the text that it puts on the screen; output
// that goes elsewhere, such as a file, is not shown.
uint16_t TakeShownText();
void NoteShownText(const char* text);

// Text files. mode is "rt" (read) or "wt" (create or truncate, write). A line
// feed written goes out as CR LF on every target; a CR LF read comes back
// as a line feed, and a lone CR stays.
struct TextFile;
TextFile* OpenTextFile(const char* path, const char* mode);  // null: failed
// Reads one line of at most capacity - 1 characters, its line feed included
// when it fits. Gives 0 at the end of the file, 1 otherwise.
int ReadTextLine(TextFile* file, char* buffer, int capacity);
int WriteTextString(TextFile* file, const char* text);  // 0 done, 1 failed
int CloseTextFile(TextFile* file);                      // 0 done, 1 failed

// Whole files by name. Each gives 0 when done, 1 when not.
int RemoveFile(const char* path);
// Puts from in the place of to, replacing a file that stands there; or
// kReplacedUnsynced: the file is in place, but the folder's record of it
// may not have reached the disk.
constexpr int kReplacedUnsynced = 2;
int ReplaceFile(const char* from, const char* to);
// 0 when a save may replace the file at path, or make one where none is;
// else why not: the file is marked read-only, or (Linux) what stands there
// is no regular file, or root finds another file there than the one that
// the run read.
constexpr int kWriteProtected = 1;
constexpr int kNotRegularFile = 2;
constexpr int kChangedSinceRead = 3;
int IsWriteProtected(const char* path);

// Strings. CopyText copies at most capacity - 1 characters and terminates.
int CompareText(const char* a, const char* b, uint16_t count);
uint16_t TextLength(const char* text);
void CopyText(char* destination, const char* source, uint16_t capacity);

// Ends the program with status, giving the console back as it was found.
[[noreturn]] void ExitProgram(int status);

#endif  // BASE_CLIB_H_
