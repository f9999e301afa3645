/*
 * Turns each port call into a line of text in one log, which lives as long as the process, as does
 * the grant error; ResetFakeIo clears both between tests.
 */
#include "tests/support/fake_io_raw.h"

#include <stdio.h>

#include "platform/host/privilege/io_raw.h"

namespace {

int grantError = 0;
std::vector<std::string> log;

void Note(const char* format, unsigned a, unsigned b) {
  char line[48];
  snprintf(line, sizeof(line), format, a, b);
  log.push_back(line);
}

}  // namespace

void SetFakeGrantError(int error) {
  grantError = error;
}

std::vector<std::string> FakeIoLog() {
  return log;
}

void ResetFakeIo() {
  grantError = 0;
  log.clear();
}

int RawGrantPorts(uint32_t from, uint32_t count) {
  // Noted before the result is given, so a refused grant is in the log too.
  Note("grant %x+%u", from, count);
  return grantError;
}

uint8_t RawInByte(uint16_t port) {
  Note("inb %x", port, 0);
  return 0x5A;
}

void RawOutByte(uint16_t port, uint8_t value) {
  Note("outb %x %x", port, value);
}

uint16_t RawInWord(uint16_t port) {
  Note("inw %x", port, 0);
  return 0x5A5A;
}

void RawOutWord(uint16_t port, uint16_t value) {
  Note("outw %x %x", port, value);
}
