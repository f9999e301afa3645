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
// 1 when the keys come from a keyboard, which can be asked to wait for a
// key; 0 when they are the bytes of a redirected input (a key file),
// where every byte is meant for the program's own questions.
uint16_t KeysFromConsole();
// Reads one line, echoed from the cursor, into buffer (capacity bytes) with
// the line end dropped. Input that ends before any character leaves the
// buffer as it was.
void ReadLine(char* buffer, uint16_t capacity);

#endif  // UI_KEYS_H_
