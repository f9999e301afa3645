// The key primitives on MS-DOS. From the console they are the DOS
// functions; when standard input is anything else (a file, NUL, a serial
// port), its bytes are the keys, read as they are, and its end counts as
// the break key: the program ends with nothing applied and nothing saved.
// (DOS itself would repeat a file's last byte for ever to the console
// functions, and NUL would give no key and never end.)
#include <stdint.h>

#include "base/clib.h"
#include "driver/exit_status.h"
#include "platform/dos/dos_services.h"
#include "ui/keys.h"

namespace {

constexpr uint16_t kReadKeyNoEcho = 0x0800;
constexpr uint16_t kInputStatus = 0x0B00;
constexpr uint16_t kBufferedInput = 0x0A00;
// Buffered input counts its length in a byte.
constexpr uint16_t kConsoleLineLimit = 255;

enum InputSource : uint8_t {
  kSourceUnknown,
  kSourceConsole,
  kSourceFile,
  kSourceNull
};
InputSource inputSource = kSourceUnknown;

// Only the console device is the keyboard; a failed query counts as a file.
bool InputIsFile() {
  if (inputSource == kSourceUnknown) {
    int32_t info = DosDeviceInformation(kStandardInput);
    bool device = info >= 0 && (info & kDeviceInfoIsDevice) != 0;
    if (device && (info & kDeviceInfoConsole) != 0)
      inputSource = kSourceConsole;
    else if (device && (info & kDeviceInfoNull) != 0)
      inputSource = kSourceNull;
    else
      inputSource = kSourceFile;
  }
  return inputSource != kSourceConsole;
}

// One byte of the input; false at its end. NUL is always at its end: some
// DOS kernels report every read from it as done, with nothing read.
bool ReadInputByte(uint8_t* byte) {
  if (inputSource == kSourceNull) return false;
  return DosReadFile(kStandardInput, byte, 1) == 1;
}

// The next byte of the input; at its end the program ends.
uint8_t NextInputByte() {
  uint8_t byte;
  if (!ReadInputByte(&byte)) ExitProgram(kInputEndedStatus);
  return byte;
}

uint8_t CallConsole(uint16_t function) {
  DosRegisters registers = {function, 0, 0, 0, 0};
  CallDos(&registers);
  return static_cast<uint8_t>(registers.ax);
}

// A line from the file, CRs dropped; what does not fit is read and
// dropped up to the line feed, so that none of it reaches the menu.
void ReadFileLine(char* buffer, uint16_t capacity) {
  uint16_t length = 0;
  for (;;) {
    uint8_t byte;
    if (!ReadInputByte(&byte)) {
      if (length == 0) ExitProgram(kInputEndedStatus);
      break;
    }
    if (byte == '\n') break;
    if (byte != '\r' && length < capacity - 1) buffer[length++] = byte;
  }
  buffer[length] = '\0';
}

// DOS echoes and edits the line; it refuses keys once the line holds
// capacity - 1 characters, so nothing is left over for the menu.
void ReadConsoleLine(char* buffer, uint16_t capacity) {
  uint8_t request[2 + kConsoleLineLimit + 1];
  request[0] = static_cast<uint8_t>(
      capacity > kConsoleLineLimit ? kConsoleLineLimit : capacity);
  request[1] = 0;
  DosRegisters registers = {
      kBufferedInput, 0, 0,
      static_cast<uint16_t>(reinterpret_cast<uintptr_t>(request)), 0};
  CallDos(&registers);
  uint16_t length = request[1];
  for (uint16_t i = 0; i < length; ++i) buffer[i] = request[2 + i];
  buffer[length] = '\0';
}

}  // namespace

uint8_t ReadKey() {
  if (InputIsFile()) return NextInputByte();
  return CallConsole(kReadKeyNoEcho);
}

// A file always has a key to give: its next byte, or its end.
uint16_t KeyWaiting() {
  if (InputIsFile()) return 1;
  return CallConsole(kInputStatus);
}

uint16_t KeysFromConsole() {
  return InputIsFile() ? 0 : 1;
}

void ReadLine(char* buffer, uint16_t capacity) {
  if (capacity == 0) return;
  if (InputIsFile())
    ReadFileLine(buffer, capacity);
  else
    ReadConsoleLine(buffer, capacity);
}
