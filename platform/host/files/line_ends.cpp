/*
 * Copies text in buffer-sized pieces, dropping the CR of each pair.
 */
#include "platform/host/files/line_ends.h"

const char* EndLinesWithLf(const char* text, char* out, size_t capacity,
                           LineEnds* state) {
  size_t used = 0;
  for (; *text != '\0' && used + 1 < capacity; ++text) {
    char c = *text;
    bool pairOfLf = c == '\r' && (state->afterLf || text[1] == '\n');
    // Set before the skip, so "\n\r\r" loses one CR and keeps the next.
    state->afterLf = c == '\n';
    if (pairOfLf) continue;
    out[used++] = c;
  }
  if (capacity > 0) out[used] = '\0';
  return text;
}
