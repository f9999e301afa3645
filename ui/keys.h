// The key primitives of the platform: DOS services on MS-DOS, the terminal
// on Linux. Each target binds its own implementation (keys_dos.cpp,
// keys_host.cpp).
#ifndef UI_KEYS_H_
#define UI_KEYS_H_

#include <stdint.h>

// Waits for one key and gives its code without echo. A key without a
// character gives 0, then its scan code on the next call.
uint8_t ReadKey();
// Non-zero when a key can be read at once; does not take it.
uint16_t KeyWaiting();
// Reads one line, echoed from the cursor, into buffer (capacity bytes) with
// the line end dropped. Input that ends before any character leaves the
// buffer as it was.
void ReadLine(char* buffer, uint16_t capacity);

#endif  // UI_KEYS_H_
