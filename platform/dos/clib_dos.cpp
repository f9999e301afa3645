// The narrow C library on MS-DOS: the end of the program, plus the memory
// functions that the compiler itself calls. Standard output is in
// console_dos.cpp, the formatting and strings in clib_format_dos.cpp, the text
// files in text_files_dos.cpp.
#include <stdint.h>

#include "base/clib.h"
#include "platform/dos/dos_services.h"

void ExitProgram(int status) {
  DosTerminate(static_cast<uint8_t>(status));
}

// The compiler's own calls. ES holds the program's segment like DS, so the
// string instructions reach near pointers; the direction flag is clear
// everywhere but inside memmove.
extern "C" {

void* memcpy(void* destination, const void* source, __SIZE_TYPE__ count) {
  void* to = destination;
  asm volatile("rep movsb" : "+D"(to), "+S"(source), "+c"(count) : : "memory");
  return destination;
}

void* memmove(void* destination, const void* source, __SIZE_TYPE__ count) {
  if (destination <= source) return memcpy(destination, source, count);
  char* to = static_cast<char*>(destination) + count - 1;
  const char* from = static_cast<const char*>(source) + count - 1;
  asm volatile("std\n\trep movsb\n\tcld"
               : "+D"(to), "+S"(from), "+c"(count)
               :
               : "memory");
  return destination;
}

void* memset(void* destination, int value, __SIZE_TYPE__ count) {
  void* to = destination;
  asm volatile("rep stosb" : "+D"(to), "+c"(count) : "a"(value) : "memory");
  return destination;
}

int memcmp(const void* a, const void* b, __SIZE_TYPE__ count) {
  const uint8_t* left = static_cast<const uint8_t*>(a);
  const uint8_t* right = static_cast<const uint8_t*>(b);
  for (; count > 0; --count, ++left, ++right)
    if (*left != *right) return *left < *right ? -1 : 1;
  return 0;
}

}  // extern "C"
