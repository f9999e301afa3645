// Without a WSS port only the Sound Blaster side can be served, so the user
// is asked once; there is no second try.
#include "driver/wss_question.h"

#include "driver/banner.h"
#include "driver/options.h"
#include "settings/mixer_settings.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/text_output.h"

void AskForWssPort() {
  ClearScreen();
  WriteTextAt(originRow, originCol - 2, kBanner, kAttrYellow);
  WriteTextAt(originRow + 2, originCol,
              "Warning: No WSS port address was specified!", kAttrYellow);
  WriteTextAt(originRow + 4, originCol, "Please specify the WSS port address",
              kAttrYellow);
  // The reply is echoed from the last of the twelve blanks, where the
  // cursor is left.
  WriteTextAt(originRow + 5, originCol,
              " to enable volume controls:            ", kAttrYellow);
  ReserveScreenRows(originRow + 6);
  // Input that ends at once leaves the buffer as it was: the joined options
  // in it must not be taken for the answer.
  commandLine[0] = '\0';
  ReadLine(commandLine, kCommandLineCapacity);
  AcceptPortNumber(commandLine, &settings.SSAddr);
}
