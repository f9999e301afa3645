// The DOS and BIOS services that the runtime and the helper programs use,
// each a thin wrapper over one interrupt function. Paths and buffers are
// near pointers: in the COM model every segment register holds the same
// segment, so DS:DX and ES:DI reach them as they are.
#ifndef PLATFORM_DOS_DOS_SERVICES_H_
#define PLATFORM_DOS_DOS_SERVICES_H_

#include <stdint.h>

// The registers of one int 21h call, in and out.
struct DosRegisters {
  uint16_t ax;
  uint16_t bx;
  uint16_t cx;
  uint16_t dx;
  uint16_t di;
};

// Calls int 21h; gives 1 when DOS reports a failure (carry set).
uint16_t CallDos(DosRegisters* registers);
// Calls int 10h with AX, BX, CX and DX; gives the AX that comes back.
uint16_t CallVideoBios(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx);
// The cursor of page 0 from int 10h function 03h: the row in the high byte,
// the column in the low one.
uint16_t ReadVideoCursor();

// File handles; each gives -1 when DOS refuses.
int32_t DosCreateFile(const char* path);  // created or truncated, normal
int32_t DosOpenForReading(const char* path);
int32_t DosReadFile(uint16_t handle, void* buffer, uint16_t count);
int32_t DosWriteFile(uint16_t handle, const void* buffer, uint16_t count);
int32_t DosCloseFile(uint16_t handle);
int32_t DosDeleteFile(const char* path);
int32_t DosRenameFile(const char* from, const char* to);
int32_t DosFileAttributes(const char* path);
// Writes what DOS holds of an open file to the disk, its directory entry
// included (function 68h, DOS 3.30 on): 0, or DOS's error code, which is
// kDosNoSuchFunction where DOS lacks the function.
uint16_t DosCommitFile(uint16_t handle);
constexpr uint16_t kDosNoSuchFunction = 1;
// The device information word of a handle (bit 7: a device, not a file;
// for a device, bits 0 and 1: the console's input and output; bit 2: NUL).
int32_t DosDeviceInformation(uint16_t handle);

// A DOS path fits 127 characters and the terminator.
constexpr uint16_t kDosPathCapacity = 128;

constexpr uint16_t kStandardInput = 0;
constexpr uint16_t kStandardOutput = 1;
constexpr uint16_t kDeviceInfoIsDevice = 0x0080;
constexpr uint16_t kDeviceInfoConsole = 0x0003;
constexpr uint16_t kDeviceInfoConsoleOutput = 0x0002;
constexpr uint16_t kDeviceInfoNull = 0x0004;
constexpr uint16_t kAttributeReadOnly = 0x0001;
constexpr uint16_t kAttributeDirectory = 0x0010;

[[noreturn]] void DosTerminate(uint8_t status);

// An interrupt vector: the handler's segment and its offset there.
struct FarAddress {
  uint16_t offset;
  uint16_t segment;
};
constexpr uint8_t kCriticalErrorVector = 0x24;
FarAddress DosGetVector(uint8_t number);
void DosSetVector(uint8_t number, FarAddress handler);
// A critical-error handler that answers Fail to every disk error: the DOS
// call then returns an error instead of asking the user.
FarAddress FailingCriticalErrorHandler();

// The segment that holds the program, its PSP included.
uint16_t ProgramSegment();
uint8_t ReadFarByte(uint16_t segment, uint16_t offset);

#endif  // PLATFORM_DOS_DOS_SERVICES_H_
