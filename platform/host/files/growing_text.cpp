/*
 * Appends bytes to a heap buffer that grows by doubling and is kept terminated after each append.
 * A failed append returns false and leaves the text as it was.
 */
#include "platform/host/files/growing_text.h"

#include <stdlib.h>
#include <string.h>

namespace {

constexpr size_t kFirstCapacity = 256;

// Room for at least needed bytes and the terminator, doubling as it grows
// so that a long text costs few copies.
bool MakeRoom(GrowingText* text, size_t needed) {
  if (needed < text->capacity) return true;
  size_t capacity = text->capacity > 0 ? text->capacity : kFirstCapacity;
  // Equal is too small, since the terminator needs a byte: 256 needed bytes take a capacity of
  // 512.
  while (capacity <= needed) {
    if (capacity > static_cast<size_t>(-1) / 2) return false;
    capacity *= 2;
  }
  char* grown = static_cast<char*>(realloc(text->data, capacity));
  // A failed realloc leaves the old block valid, still owned by text.
  if (grown == nullptr) return false;
  text->data = grown;
  text->capacity = capacity;
  return true;
}

}  // namespace

// The bytes must not lie in text's own buffer, which growing may move.
bool AppendBytes(GrowingText* text, const char* bytes, size_t count) {
  if (count > static_cast<size_t>(-1) - 1 - text->length ||
      !MakeRoom(text, text->length + count)) {
    return false;
  }
  memcpy(text->data + text->length, bytes, count);
  text->length += count;
  text->data[text->length] = '\0';
  return true;
}

bool AppendString(GrowingText* text, const char* string) {
  return AppendBytes(text, string, strlen(string));
}

const char* TextOf(const GrowingText& text) {
  return text.data != nullptr ? text.data : "";
}

// Keeps the buffer for reuse; FreeText gives it back.
void ClearText(GrowingText* text) {
  text->length = 0;
  if (text->data != nullptr) text->data[0] = '\0';
}

void FreeText(GrowingText* text) {
  free(text->data);
  *text = GrowingText();
}
