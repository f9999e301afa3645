// The console on MS-DOS: standard output, through its DOS handle. Only
// output to the console device reaches the screen; a file or another
// device takes it out of sight.
#include "base/clib.h"
#include "platform/dos/dos_services.h"

// Room for a message that names a DOS path.
char printLine[256];
const uint16_t kPrintLineCapacity = sizeof printLine;

namespace {

enum OutputPlace : uint8_t { kPlaceUnknown, kPlaceScreen, kPlaceElsewhere };
OutputPlace outputPlace = kPlaceUnknown;

bool OutputIsScreen() {
  if (outputPlace == kPlaceUnknown) {
    int32_t info = DosDeviceInformation(kStandardOutput);
    bool screen = info >= 0 && (info & kDeviceInfoIsDevice) != 0 &&
                  (info & kDeviceInfoConsoleOutput) != 0;
    outputPlace = screen ? kPlaceScreen : kPlaceElsewhere;
  }
  return outputPlace == kPlaceScreen;
}

}  // namespace

void PrintText(const char* text) {
  DosWriteFile(kStandardOutput, text, TextLength(text));
  if (OutputIsScreen()) NoteShownText(text);
}
