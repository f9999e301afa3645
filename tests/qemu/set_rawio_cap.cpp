// Gives a program file the cap_sys_rawio capability (permitted and
// effective), as "setcap cap_sys_rawio+ep FILE" does, for a guest that has
// no setcap: an ordinary user who runs the file then holds the port right.
// Runs inside the test guest only, as root.
//
//   set_rawio_cap FILE
#include <linux/capability.h>
#include <stdio.h>
#include <string.h>
#include <sys/xattr.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: set_rawio_cap FILE\n");
    return 2;
  }
  vfs_cap_data data;
  memset(&data, 0, sizeof(data));
  data.magic_etc = VFS_CAP_REVISION_2 | VFS_CAP_FLAGS_EFFECTIVE;
  data.data[CAP_TO_INDEX(CAP_SYS_RAWIO)].permitted = CAP_TO_MASK(CAP_SYS_RAWIO);
  if (setxattr(argv[1], "security.capability", &data, XATTR_CAPS_SZ_2, 0) !=
      0) {
    perror("set_rawio_cap: setxattr");
    return 1;
  }
  return 0;
}
