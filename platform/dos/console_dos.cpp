// The console on MS-DOS: standard output, through its DOS handle.
#include "driver/clib.h"
#include "platform/dos/dos_services.h"

void PrintText(const char* text) {
  DosWriteFile(kStandardOutput, text, TextLength(text));
}
