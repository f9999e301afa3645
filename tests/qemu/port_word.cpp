// Reads one 16-bit port and prints it as four hexadecimal digits: the
// guest's look at a register of the chipset (ACPI's PM1a_CNT at 604) before
// and after a run that must leave it alone. Runs inside the test guest
// only, as root.
//
//   port_word HEX
#include <stdio.h>
#include <stdlib.h>
#include <sys/io.h>

int main(int argc, char** argv) {
  char* end = nullptr;
  unsigned long port = argc == 2 ? strtoul(argv[1], &end, 16) : 0x10000;
  if (port > 0xFFFE || end == argv[1] || *end != '\0') {
    fprintf(stderr, "usage: port_word HEX\n");
    return 2;
  }
  if (ioperm(port, 2, 1) != 0) {
    perror("port_word: ioperm");
    return 1;
  }
  printf("%04x\n", inw(static_cast<unsigned short>(port)));
  return 0;
}
