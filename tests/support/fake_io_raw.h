// The unit tests' stand-in for the machine's port instructions: grants and
// accesses are recorded, and no real port is ever touched.
#ifndef TESTS_SUPPORT_FAKE_IO_RAW_H_
#define TESTS_SUPPORT_FAKE_IO_RAW_H_

#include <stdint.h>

#include <string>
#include <vector>

// The errno that the next grants give; 0 grants them.
void SetFakeGrantError(int error);
// "grant 220+16", "outb 224 4", "inw 532" in order; reads give 0x5A / 0x5A5A.
std::vector<std::string> FakeIoLog();
void ResetFakeIo();

#endif  // TESTS_SUPPORT_FAKE_IO_RAW_H_
