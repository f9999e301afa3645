// The card state file opener over any file, then the card driven through
// each of its ports from whatever state the file held.
#include <stddef.h>
#include <stdint.h>
#include <sys/mman.h>

#include <string>

#include "hw/ports.h"
#include "sim/card_model.h"
#include "sim/card_state_file.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzFile("27brt40t.card", data, size);
  char error[256];
  CardState* card = OpenCardState(path.c_str(), error, sizeof(error));
  if (card == nullptr) return 0;
  const uint16_t bases[] = {card->sbBase, card->wssBase, kSbDefaultBase,
                            kCardDefaultWssBase};
  for (uint16_t base : bases) {
    for (uint16_t offset = 0; offset < kSbPortBlock; ++offset) {
      const uint16_t port = static_cast<uint16_t>(base + offset);
      CardInByte(card, port);
      CardInWord(card, port);
      CardOutByte(card, port, static_cast<uint8_t>(offset * 37));
      CardOutWord(card, port, static_cast<uint16_t>(offset * 4099));
      CardInByte(card, port);
    }
  }
  for (uint16_t lines = 0; lines < 16; ++lines)
    CardWriteCodecRegister(card, 1, lines & 3);
  CardSetKnobLevel(card, CardKnobLevel(card));
  munmap(card, sizeof(CardState));
  return 0;
}
