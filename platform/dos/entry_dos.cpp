// The start of a COM program: DOS loads the image at offset 0x100 of one
// segment, right behind the PSP, with CS = DS = ES = SS. The entry checks
// that DOS gave enough memory for the image, its data and the stack, moves
// the stack to its own place, clears the data that starts as zero, then
// hands the argument words to the program.
#include <stdint.h>

#include "base/clib.h"
#include "driver/program.h"
#include "platform/dos/dos_services.h"

// Only SP changes on a push in real mode, so the upper half of ESP must be
// zero before the compiled code starts to address the stack through ESP.
asm(R"(
  .pushsection .startup, "ax"
  .code16
  .globl _start
_start:
  cld
  movw 2, %ax                     # PSP:02h, the segment past our memory
  movw %cs, %bx
  subw %bx, %ax                   # the paragraphs that DOS gave us
  cmpw $__memory_paragraphs, %ax  # what the linker script counted
  jae 1f
  movw $startupNoMemory, %dx
  movb $0x09, %ah
  int $0x21
  movw $0x4C08, %ax
  int $0x21
1:
  movl $__stack_top, %esp         # the upper half of ESP zero too
  movw $__bss_start, %di
  movw $__bss_end, %cx
  subw %di, %cx
  xorb %al, %al
  rep stosb
  calll DosMain
startupNoMemory:
  .ascii "Not enough memory\r\n$"
  .code16gcc
  .popsection
)");

namespace {

// The PSP: the environment's segment and the command tail.
constexpr uint16_t kEnvironmentSegment = 0x2C;
constexpr uint16_t kCommandTailLength = 0x80;
constexpr uint16_t kCommandTailText = 0x81;
constexpr uint16_t kCommandTailLimit = 127;
// An environment block holds at most 32 KB.
constexpr uint16_t kEnvironmentLimit = 0x8000;

char commandTail[kCommandTailLimit + 1];
char programPath[kDosPathCapacity];
// Word 0, every word of a tail of single letters, and the final null.
char* argumentWords[1 + (kCommandTailLimit + 1) / 2 + 1];

// Splits the tail at blanks and tabs; each word ends in a zero byte.
int SplitCommandTail(uint16_t psp) {
  uint16_t length = ReadFarByte(psp, kCommandTailLength);
  if (length > kCommandTailLimit) length = kCommandTailLimit;
  int count = 1;
  bool inWord = false;
  for (uint16_t i = 0; i < length; ++i) {
    char c = static_cast<char>(ReadFarByte(psp, kCommandTailText + i));
    if (c == '\r') break;
    if (c == ' ' || c == '\t') {
      inWord = false;
      continue;
    }
    commandTail[i] = c;
    if (!inWord) argumentWords[count++] = &commandTail[i];
    inWord = true;
  }
  argumentWords[count] = nullptr;
  return count;
}

// Behind the environment's strings and the empty one that ends them stand a
// word count and the full path of the program, as DOS found it.
void FindProgramPath(uint16_t psp) {
  uint16_t environment =
      static_cast<uint16_t>(ReadFarByte(psp, kEnvironmentSegment) |
                            (ReadFarByte(psp, kEnvironmentSegment + 1) << 8));
  if (environment == 0) return;
  uint16_t at = 0;
  while (at < kEnvironmentLimit && ReadFarByte(environment, at) != 0) {
    while (at < kEnvironmentLimit && ReadFarByte(environment, at) != 0) ++at;
    ++at;
  }
  at += 1 + 2;
  for (uint16_t i = 0; i + 1 < kDosPathCapacity; ++i, ++at) {
    char c = static_cast<char>(ReadFarByte(environment, at));
    if (c == '\0' || at >= kEnvironmentLimit) break;
    programPath[i] = c;
  }
}

}  // namespace

extern "C" void (*__init_array_start[])();
extern "C" void (*__init_array_end[])();

// _start calls it from assembly, where link time optimisation cannot see
// the call.
extern "C" [[noreturn, gnu::used]] void DosMain() {
  for (void (**init)() = __init_array_start; init != __init_array_end; ++init)
    (*init)();
  uint16_t psp = ProgramSegment();
  FindProgramPath(psp);
  argumentWords[0] = programPath;
  int count = SplitCommandTail(psp);
  ExitProgram(ProgramMain(count, argumentWords));
}
