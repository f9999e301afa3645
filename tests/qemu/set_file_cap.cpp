// Gives a program file the right to the ports, as "setcap
// cap_sys_rawio+ep FILE" would: the file capability, permitted and
// effective, in its security.capability attribute. Runs inside the test
// guest only, as root, which has no setcap of its own.
//
//   set_file_cap FILE
#include <linux/capability.h>
#include <stdio.h>
#include <sys/xattr.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: set_file_cap FILE\n");
    return 2;
  }
  vfs_cap_data data = {};
  data.magic_etc = VFS_CAP_REVISION_2 | VFS_CAP_FLAGS_EFFECTIVE;
  data.data[CAP_TO_INDEX(CAP_SYS_RAWIO)].permitted = CAP_TO_MASK(CAP_SYS_RAWIO);
  if (setxattr(argv[1], "security.capability", &data, sizeof(data), 0) != 0) {
    perror("set_file_cap");
    return 1;
  }
  return 0;
}
