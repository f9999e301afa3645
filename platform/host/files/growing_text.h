// Text that grows on the heap as it is appended to, for what has no fixed
// bound: a file held until it is put in place, the console text kept for
// after the menu. A failed allocation leaves the text as it was.
#ifndef PLATFORM_HOST_FILES_GROWING_TEXT_H_
#define PLATFORM_HOST_FILES_GROWING_TEXT_H_

#include <stddef.h>

struct GrowingText {
  char* data = nullptr;  // ends in '\0' once anything was appended
  size_t length = 0;
  size_t capacity = 0;
};

// Appends count bytes; false, and nothing appended, when memory ran out.
bool AppendBytes(GrowingText* text, const char* bytes, size_t count);
bool AppendString(GrowingText* text, const char* string);
// The text so far, "" when there is none.
const char* TextOf(const GrowingText& text);
// Empties the text and keeps its room.
void ClearText(GrowingText* text);
// Gives the room back; the text is empty after.
void FreeText(GrowingText* text);

#endif  // PLATFORM_HOST_FILES_GROWING_TEXT_H_
