// The Linux program's own lines on stderr: each begins with the program's
// name, as a shell tool's do, and ends with one line feed.
#ifndef PLATFORM_HOST_PROCESS_HOST_LINES_H_
#define PLATFORM_HOST_PROCESS_HOST_LINES_H_

#include <limits.h>
#include <stdarg.h>
#include <stddef.h>

// Room for a line that names two paths.
constexpr size_t kHostLineCapacity = 2 * PATH_MAX + 512;

// Copies text into out (capacity bytes, always terminated, cut to fit),
// with every byte that a terminal would act on instead of showing written
// as \xNN: the control codes, DEL, and bytes from 0x80 up that are no
// printable UTF-8 character. Gives the length stored.
size_t EscapeUnprintable(const char* text, char* out, size_t capacity);

// Writes "27brt40t: ", the formatted text and a line feed into line; a
// line cut to fit capacity still ends in its line feed. Bytes of the text
// that a terminal would act on are shown escaped (EscapeUnprintable), so
// that a name from outside (an argument, a card file's trace name) cannot
// move the cursor or start a line of its own. Gives the length.
size_t FormatHostLine(char* line, size_t capacity, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
size_t FormatHostLineList(char* line, size_t capacity, const char* format,
                          va_list args) __attribute__((format(printf, 3, 0)));
// The same line, written to stderr at once.
void PrintHostLine(const char* format, ...)
    __attribute__((format(printf, 1, 2)));
void PrintHostLineList(const char* format, va_list args)
    __attribute__((format(printf, 1, 0)));

#endif  // PLATFORM_HOST_PROCESS_HOST_LINES_H_
