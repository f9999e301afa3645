// SCRDUMP FILE: a helper for the tests. Saves the colour text screen, page
// 0, as the program left it: 26 rows of 80 cells (character, attribute),
// the row below the screen included, then the cursor's row and column.
#include <stdint.h>

#include "driver/program.h"
#include "platform/dos/dos_services.h"

namespace {

constexpr uint16_t kTextSegment = 0xB800;
constexpr uint16_t kRowBytes = 80 * 2;
constexpr uint16_t kRowsSaved = 26;
constexpr uint16_t kBiosDataSegment = 0x0040;
constexpr uint16_t kCursorPage0 = 0x0050;  // column, then row

}  // namespace

int ProgramMain(int argc, char** argv) {
  if (argc < 2) return 2;
  int32_t handle = DosCreateFile(argv[1]);
  if (handle < 0) return 1;
  uint8_t row[kRowBytes];
  for (uint16_t r = 0; r < kRowsSaved; ++r) {
    for (uint16_t i = 0; i < kRowBytes; ++i)
      row[i] = ReadFarByte(kTextSegment, r * kRowBytes + i);
    DosWriteFile(static_cast<uint16_t>(handle), row, kRowBytes);
  }
  uint8_t cursor[2] = {ReadFarByte(kBiosDataSegment, kCursorPage0 + 1),
                       ReadFarByte(kBiosDataSegment, kCursorPage0)};
  DosWriteFile(static_cast<uint16_t>(handle), cursor, 2);
  DosCloseFile(static_cast<uint16_t>(handle));
  return 0;
}
