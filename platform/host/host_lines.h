// The Linux program's own lines on stderr: each begins with the program's
// name, as a shell tool's do, and ends with one line feed.
#ifndef PLATFORM_HOST_HOST_LINES_H_
#define PLATFORM_HOST_HOST_LINES_H_

#include <limits.h>
#include <stdarg.h>
#include <stddef.h>

// Room for a line that names two paths.
constexpr size_t kHostLineCapacity = 2 * PATH_MAX + 512;

// Writes "27brt40t: ", the formatted text and a line feed into line; a
// line cut to fit capacity still ends in its line feed. Gives the length.
size_t FormatHostLine(char* line, size_t capacity, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
size_t FormatHostLineList(char* line, size_t capacity, const char* format,
                          va_list args) __attribute__((format(printf, 3, 0)));
// The same line, written to stderr at once.
void PrintHostLine(const char* format, ...)
    __attribute__((format(printf, 1, 2)));
void PrintHostLineList(const char* format, va_list args)
    __attribute__((format(printf, 1, 0)));

#endif  // PLATFORM_HOST_HOST_LINES_H_
