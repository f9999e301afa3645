// The console on MS-DOS: standard output, through its DOS handle.
#include "driver/clib.h"
#include "platform/dos/dos_services.h"

// Room for a message that names a DOS path.
char printLine[256];
const uint16_t kPrintLineCapacity = sizeof printLine;

void PrintText(const char* text) {
  DosWriteFile(kStandardOutput, text, TextLength(text));
}
