// The interrupt calls behind the DOS runtime. DOS and the BIOS keep the
// upper halves of the 32-bit registers, so only the 16-bit registers that a
// function names are handed over.
#include "platform/dos/dos_services.h"

uint16_t CallDos(DosRegisters* registers) {
  uint8_t failed;
  asm volatile("int $0x21\n\tsetc %0"
               : "=qm"(failed), "+a"(registers->ax), "+b"(registers->bx),
                 "+c"(registers->cx), "+d"(registers->dx), "+D"(registers->di)
               :
               : "memory");
  return failed;
}

// Some video BIOSes lose BP on a scroll, so it is kept here by hand.
uint16_t CallVideoBios(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
  asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp"
               : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx)
               :
               : "si", "di", "memory");
  return ax;
}

uint16_t ReadVideoCursor() {
  uint16_t ax = 0x0300;
  uint16_t bx = 0x0000;
  uint16_t cx;
  uint16_t dx;
  asm volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp"
               : "+a"(ax), "+b"(bx), "=c"(cx), "=d"(dx)
               :
               : "si", "di", "memory");
  return dx;
}

namespace {

uint16_t NearAddress(const void* pointer) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer));
}

// One call whose result is AX, or -1 when DOS sets carry.
int32_t CallForResult(uint16_t ax, uint16_t bx, uint16_t cx, const void* dx,
                      const void* di = nullptr) {
  DosRegisters registers = {ax, bx, cx, NearAddress(dx), NearAddress(di)};
  if (CallDos(&registers) != 0) return -1;
  return registers.ax;
}

}  // namespace

int32_t DosCreateFile(const char* path) {
  return CallForResult(0x3C00, 0, 0, path);
}

int32_t DosOpenForReading(const char* path) {
  return CallForResult(0x3D00, 0, 0, path);
}

int32_t DosReadFile(uint16_t handle, void* buffer, uint16_t count) {
  return CallForResult(0x3F00, handle, count, buffer);
}

int32_t DosWriteFile(uint16_t handle, const void* buffer, uint16_t count) {
  return CallForResult(0x4000, handle, count, buffer);
}

int32_t DosCloseFile(uint16_t handle) {
  return CallForResult(0x3E00, handle, 0, nullptr);
}

int32_t DosDeleteFile(const char* path) {
  return CallForResult(0x4100, 0, 0, path);
}

int32_t DosRenameFile(const char* from, const char* to) {
  return CallForResult(0x5600, 0, 0, from, to);
}

int32_t DosFileAttributes(const char* path) {
  DosRegisters registers = {0x4300, 0, 0, NearAddress(path), 0};
  if (CallDos(&registers) != 0) return -1;
  return registers.cx;
}

uint16_t DosCommitFile(uint16_t handle) {
  DosRegisters registers = {0x6800, handle, 0, 0, 0};
  return CallDos(&registers) != 0 ? registers.ax : 0;
}

int32_t DosDeviceInformation(uint16_t handle) {
  DosRegisters registers = {0x4400, handle, 0, 0, 0};
  if (CallDos(&registers) != 0) return -1;
  return registers.dx;
}

void DosTerminate(uint8_t status) {
  DosRegisters registers = {static_cast<uint16_t>(0x4C00 | status), 0, 0, 0, 0};
  CallDos(&registers);
  __builtin_unreachable();
}

uint16_t ProgramSegment() {
  uint16_t segment;
  asm("movw %%ds, %0" : "=r"(segment));
  return segment;
}

uint8_t ReadFarByte(uint16_t segment, uint16_t offset) {
  uint8_t value;
  asm volatile("movw %1, %%fs\n\tmovb %%fs:(%2), %0"
               : "=q"(value)
               : "r"(segment), "b"(offset)
               : "memory");
  return value;
}

FarAddress DosGetVector(uint8_t number) {
  uint16_t offset;
  uint16_t segment;
  asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %%dx\n\tpopw %%es"
               : "=b"(offset), "=d"(segment)
               : "a"(static_cast<uint16_t>(0x3500 | number))
               : "memory");
  return {offset, segment};
}

// DOS takes the handler from DS:DX, and DS must come back as it was.
void DosSetVector(uint8_t number, FarAddress handler) {
  uint16_t ax = static_cast<uint16_t>(0x2500 | number);
  asm volatile("pushw %%ds\n\tmovw %%cx, %%ds\n\tint $0x21\n\tpopw %%ds"
               : "+a"(ax)
               : "c"(handler.segment), "d"(handler.offset)
               : "memory");
}

// DOS calls the handler with the error in AH and DI; AL = 3 is the answer
// Fail. Every other register must come back as it was.
asm(R"(
  .pushsection .text.fail_critical_error, "ax"
  .code16
  .globl FailCriticalError
FailCriticalError:
  movb $3, %al
  iret
  .code16gcc
  .popsection
)");

extern "C" char FailCriticalError[];

FarAddress FailingCriticalErrorHandler() {
  return {NearAddress(FailCriticalError), ProgramSegment()};
}
