// Line ends on Linux. The core ends its lines as DOS does, "\n\r"; a
// terminal shows that well enough, but a pipe, a file or the journal then
// holds a CR in every line, and the journal keeps such a line as binary.
// What the program prints therefore ends its lines with LF alone.
#ifndef PLATFORM_HOST_FILES_LINE_ENDS_H_
#define PLATFORM_HOST_FILES_LINE_ENDS_H_

#include <stddef.h>

// What is carried from one text to the next: a text that ended with LF,
// whose CR may come at the start of the next.
struct LineEnds {
  bool afterLf = false;
};

// Copies text into out, at most capacity - 1 bytes and terminated, with
// "\n\r" and "\r\n" made "\n"; a CR elsewhere stays. Gives the place in
// text where the next call goes on (its end when all was copied).
const char* EndLinesWithLf(const char* text, char* out, size_t capacity,
                           LineEnds* state);

#endif  // PLATFORM_HOST_FILES_LINE_ENDS_H_
