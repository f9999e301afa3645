"""The FreeDOS cases of the settings file on the disk: a read-only file,
a full disk, no file, a power cut during a save and a write-protected
floppy."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import freedos_lib  # noqa: E402
from freedos_checks import (MENU, PROGRAM, PROMPT, play,  # noqa: E402
                            status_line, with_values)

# A read-only file, a full disk, no file.

# The save fails: X asks, and N leaves the file as it was.
EDIT_SAVE_EXIT = b"36\r\nSXN"


def case_files(suite):
    config = with_values(suite.edited, WaveVolume=2)
    path = "A:\\dosmixer.cfg"

    def read_only(machine):
        machine.mtools("mattrib", "-i", machine.disk, "+r", "::DOSMIXER.CFG")

    m = suite.boot([PROGRAM + " < A:\\KEYS.TXT > A:\\O1.TXT",
                    status_line("E1.TXT")],
                   {"DOSMIXER.CFG": config, "KEYS.TXT": EDIT_SAVE_EXIT},
                   before=read_only)
    suite.expect_lines(m, "O1.TXT", "Error, Can't open configuration file "
                       "\"%s\" for writing!" % path)
    suite.expect_file(m, "DOSMIXER.CFG", config)
    suite.expect_absent(m, "DOSMIXER.TMP", "DOSMIXER.BAK")
    # The save that was asked for failed.
    suite.expect_status(m, "E1.TXT", 1)
    m.close()

    # The output is appended to a file whose one cluster has room, so that
    # the disk stays full.
    def fill(machine):
        machine.put("FILL.BIN", bytes(machine.free_bytes()))
        suite.check(machine.free_bytes() == 0, "the disk is not full")

    m = suite.boot([PROGRAM + " < A:\\KEYS.TXT >> A:\\O2.TXT"],
                   {"DOSMIXER.CFG": config, "KEYS.TXT": EDIT_SAVE_EXIT,
                    "O2.TXT": b"\n"}, before=fill)
    suite.expect_lines(m, "O2.TXT", "Error, Can't write configuration file "
                       "\"%s\"!" % path)
    suite.expect_file(m, "DOSMIXER.CFG", config)
    suite.expect_absent(m, "DOSMIXER.TMP", "DOSMIXER.BAK")
    m.close()

    m = suite.boot([PROGRAM + " /AUTO /DEBUG > A:\\O3.TXT",
                    "A:\\SBPEEK.COM > A:\\K3.TXT",
                    PROGRAM + " /WSS:530 < A:\\KEYS.TXT > NUL"],
                   {"KEYS.TXT": b"SX"})
    suite.expect_lines(m, "O3.TXT", "SB wave mixer reg=88")
    suite.expect_mixer(m, "K3.TXT", {0x04: 0x88, 0x22: 0x88})
    suite.expect_file(m, "DOSMIXER.CFG", suite.defaults)
    suite.expect_absent(m, "DOSMIXER.TMP", "DOSMIXER.BAK")
    m.close()


# A power cut during a save, at each stage: the files as the cut leaves
# them, then /AUTO, then a save from there.

def case_power_cut(suite):
    old = suite.edited  # WAVE 6
    new = with_values(suite.edited, WaveVolume=2)
    stages = [
        ("while the new file is written",
         {"DOSMIXER.CFG": "OLD.TXT", "DOSMIXER.TMP": "PART.TXT"}, 0xCC, old),
        ("after the new file was committed, before the renames",
         {"DOSMIXER.CFG": "OLD.TXT", "DOSMIXER.TMP": "NEW.TXT"}, 0xCC, old),
        ("after the old file became the backup",
         {"DOSMIXER.BAK": "OLD.TXT", "DOSMIXER.TMP": "NEW.TXT"}, 0xCC, old),
        ("after the new file took its place",
         {"DOSMIXER.CFG": "NEW.TXT", "DOSMIXER.BAK": "OLD.TXT"}, 0x44, new),
    ]
    lines = []
    for number, (_, placed, _, _) in enumerate(stages, 1):
        lines.append("DEL A:\\DOSMIXER.*")
        for target, source in placed.items():
            lines.append("COPY A:\\%s A:\\%s > NUL" % (source, target))
        lines += [PROGRAM + " /AUTO /DEBUG > A:\\P%d.TXT" % number,
                  "A:\\SBPEEK.COM > A:\\K%d.TXT" % number,
                  PROGRAM + " < A:\\KEYS.TXT > NUL",
                  "COPY A:\\DOSMIXER.* A:\\S%d.* > NUL" % number,
                  "DEL A:\\DOSMIXER.*"]
    m = suite.boot(lines, {"OLD.TXT": old, "NEW.TXT": new,
                           "PART.TXT": new[:len(new) // 2], "KEYS.TXT": b"SX"})
    present = m.names()
    for number, (stage, _, wave, saved) in enumerate(stages, 1):
        suite.expect_lines(m, "P%d.TXT" % number,
                           "SB wave mixer reg=%02x" % wave)
        suite.expect_mixer(m, "K%d.TXT" % number, {0x04: wave})
        # The save from there leaves one whole file.
        suite.expect_file(m, "S%d.CFG" % number, saved)
        for extension in ("TMP", "BAK"):
            suite.check("S%d.%s" % (number, extension) not in present,
                        "%s: the save left DOSMIXER.%s" % (stage, extension))
    m.close()


# The program and its file on a write-protected floppy, B:. DOS
# asks nothing: the save fails with the program's own message, with the
# menu typed and with keys from a file, and the file stays as it was. After
# S, N is a key for a message that stays on screen (and none of the menu's
# otherwise); after X, an N answers the question should one come.

def case_read_only_disk(suite):
    config = with_values(suite.edited, WaveVolume=2)
    program = "B:\\27BRT40T.EXE"
    message = "Error, Can't open configuration file \"B:\\dosmixer.cfg\" " \
        "for writing!"
    steps = [(MENU, "3", None), (PROMPT, "6\r", None), (MENU, "SNXN", None)]
    machine = freedos_lib.Machine(suite.image, suite.build_dir)
    machine.prepare([program + " > A:\\O1.TXT",
                     program + " < A:\\KEYS.TXT > A:\\O2.TXT"],
                    {"KEYS.TXT": b"36\r\nSNXN"})
    with open(os.path.join(suite.build_dir, "dos", "27BRT40T.EXE"), "rb") as f:
        machine.prepare_second({"27BRT40T.EXE": f.read(),
                                "DOSMIXER.CFG": config}, read_only=True)
    problem = machine.boot(lambda m: play(m, steps, {}))
    suite.check(problem is None, "boot: %s" % problem)
    for name in ("O1.TXT", "O2.TXT"):
        suite.expect_lines(machine, name, message)
    suite.check(machine.get("DOSMIXER.CFG", machine.second) == config,
                "B:\\DOSMIXER.CFG changed")
    suite.check(machine.names(machine.second) ==
                {"27BRT40T.EXE", "DOSMIXER.CFG"},
                "B: holds %s" % sorted(machine.names(machine.second)))
    machine.close()
