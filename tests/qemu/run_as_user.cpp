// Runs a program as an ordinary user: drops every group and both user ids
// to UID (and its group to the same number), keeping GROUP as the one
// supplementary group when it is given, checks that root cannot be taken
// back, then executes the program. Used inside the test guest.
//
//   run_as_user UID[:GROUP] PROGRAM [ARGUMENT...]
#include <grp.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv) {
  char* end = nullptr;
  long id = argc >= 3 ? strtol(argv[1], &end, 10) : -1;
  long extra = -1;
  if (id > 0 && *end == ':' && (extra = strtol(end + 1, &end, 10)) <= 0) {
    id = -1;
  }
  if (id <= 0 || *end != '\0') {
    fprintf(stderr, "usage: run_as_user UID[:GROUP] PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const uid_t uid = static_cast<uid_t>(id);
  const gid_t gid = static_cast<gid_t>(id);
  const gid_t groups[1] = {static_cast<gid_t>(extra)};
  if (setgroups(extra > 0 ? 1 : 0, groups) != 0 ||
      setresgid(gid, gid, gid) != 0 || setresuid(uid, uid, uid) != 0) {
    perror("run_as_user: dropping root");
    return 2;
  }
  if (setuid(0) == 0) {
    fprintf(stderr, "run_as_user: root could be taken back\n");
    return 2;
  }
  execv(argv[2], argv + 2);
  perror("run_as_user: exec");
  return 2;
}
