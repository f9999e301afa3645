// The unit tests' console: everything the program prints is kept, in
// order, instead of reaching standard output.
#ifndef TESTS_SUPPORT_RECORDING_CONSOLE_H_
#define TESTS_SUPPORT_RECORDING_CONSOLE_H_

#include <string>

// Forgets what was printed so far.
void ResetRecordedOutput();
// What was printed since the last reset or take, which it forgets.
std::string TakeRecordedOutput();
// The same for the values that a script's way printed on standard output.
std::string TakeRecordedValues();

#endif  // TESTS_SUPPORT_RECORDING_CONSOLE_H_
