// Without a WSS port only the Sound Blaster side can be served, so the user
// is asked. An empty reply, or a port below 0x200, leaves the Sound Blaster
// side alone; a reply that is no hexadecimal number (0x530, 530h) is a
// slip, and the question comes again with one line on it.
#include "driver/wss_question.h"

#include "base/text_helpers.h"
#include "driver/banner.h"
#include "driver/options.h"
#include "settings/mixer_settings.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/text_output.h"

static void ShowQuestion(bool again) {
  ClearScreen();
  WriteTextAt(originRow, originCol - 2, kBanner, kAttrYellow);
  WriteTextAt(originRow + 2, originCol,
              "Warning: No WSS port address was specified!", kAttrYellow);
  WriteTextAt(originRow + 4, originCol, "Please specify the WSS port address",
              kAttrYellow);
  if (again) {
    WriteTextAt(originRow + 7, originCol,
                "That is no hexadecimal number: type the digits alone, as 530",
                kAttrYellow);
  }
  // The reply is echoed from the last of the twelve blanks, where the
  // cursor is left.
  WriteTextAt(originRow + 5, originCol,
              " to enable volume controls:            ", kAttrYellow);
  ReserveScreenRows(originRow + (again ? 8 : 6));
}

void AskForWssPort() {
  for (bool again = false;; again = true) {
    ShowQuestion(again);
    // Input that ends at once leaves the buffer as it was: the joined
    // options in it must not be taken for the answer.
    commandLine[0] = '\0';
    ReadLine(commandLine, kCommandLineCapacity);
    if (IsBlankText(commandLine) != 0 || IsHexNumber(commandLine) != 0) break;
  }
  AcceptPortNumber(commandLine, &settings.SSAddr);
}
