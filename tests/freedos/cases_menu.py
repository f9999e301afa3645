"""The FreeDOS cases of the menu typed on the keyboard: its screens, long
replies, the keys that give two codes and the messages kept on the
screen until a key."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from freedos_checks import (ASK, MENU, PROGRAM, PROMPT, QUESTION,  # noqa: E402
                            menu_layout, play, status_line, with_values)

# The menu, typed.

# What S and the exit print stays on the screen until a key. No codec
# answers at 530 in this machine, so every apply says so.
RETURN_LINE = "Press any key to return to the menu."
LEAVE_LINE = "Press any key to leave the menu."
NO_CODEC = "Error, no WSS codec answers at port 530"

# Three runs: the edits 3 6, 2 1, A 2 with S and X; an edit, X, N; an
# edit, X, Y.
MENU_STEPS = [
    (MENU, "3", "menu"), (PROMPT, "6\r", "prompt"),
    (MENU, "2", None), (PROMPT, "1\r", None),
    (MENU, "A", None), (PROMPT, "2\r", None),
    (MENU, "S", "edited"), (RETURN_LINE, " ", "saved"),
    (MENU, "X", None), (LEAVE_LINE, " ", None),
    (MENU, "3", None), (PROMPT, "2\r", None),
    (MENU, "X", None), (ASK, "N", "question"), (LEAVE_LINE, " ", None),
    (MENU, "4", None), (PROMPT, "7\r", None),
    (MENU, "X", None), (ASK, "y", None), (LEAVE_LINE, " ", None),
]


def case_menu(suite):
    screens = {}
    m = suite.boot([
        PROGRAM + " /WSS:530",
        "A:\\SBPEEK.COM > A:\\K1.TXT",
        "COPY A:\\DOSMIXER.CFG A:\\SAVED1.TXT > NUL",
        PROGRAM,
        "A:\\SBPEEK.COM > A:\\K2.TXT",
        "COPY A:\\DOSMIXER.CFG A:\\SAVED2.TXT > NUL",
        PROGRAM,
        "A:\\SBPEEK.COM > A:\\K3.TXT",
    ], typing=lambda m: play(m, MENU_STEPS, screens))
    if "menu" in screens:
        suite.expect_screen(screens["menu"], menu_layout({}), (19, 22))
    if "prompt" in screens:
        suite.expect_screen(screens["prompt"], menu_layout({}, False) + [
            (19, 1, 15, "Current wave volume =4"),
            (20, 1, 14, "Please select the new volume [0 to 8] : ")],
            (20, 40))
    if "edited" in screens:
        suite.expect_screen(screens["edited"],
                            menu_layout({2: 1, 3: 6, 10: 2}))
    if "saved" in screens:
        suite.check(any(screens["saved"].row(r).startswith(NO_CODEC)
                        for r in range(25)),
                    "S: no line on the codec:\n" + screens["saved"].text())
    if "question" in screens:
        suite.expect_screen(screens["question"],
                            menu_layout({2: 1, 3: 2, 10: 2}, False) +
                            [(19, 6, 14, QUESTION)], (19, 51))
    suite.expect_file(m, "SAVED1.TXT", suite.edited)
    suite.expect_mixer(m, "K1.TXT", {0x04: 0xCC, 0x22: 0x00})
    # X, N: the file as it was, the card given the snapshot.
    suite.expect_file(m, "SAVED2.TXT", suite.edited)
    suite.expect_mixer(m, "K2.TXT", {0x04: 0xCC, 0x22: 0x00, 0x26: 0x88})
    # X, Y: saved, then applied.
    suite.expect_file(m, "DOSMIXER.CFG", with_values(suite.edited,
                                                      Opl3Volume=7))
    suite.expect_mixer(m, "K3.TXT", {0x04: 0xCC, 0x26: 0xEE})
    suite.expect_absent(m, "DOSMIXER.TMP", "DOSMIXER.BAK")
    m.close()


# Replies of 60 characters, at the WSS question and at a value
# prompt. Menu keys in them must not act.

def case_long_reply(suite):
    wss_reply = "530 " + "X3S1Y" * 11 + "2"
    value_reply = "6 " + "SX1Y2" * 11 + "AB3"
    assert len(wss_reply) == 60 and len(value_reply) == 60
    screens = {}
    steps = [("to enable volume controls:", wss_reply + "\r", None),
             (MENU, "3", "menu"), (PROMPT, value_reply + "\r", None),
             (MENU, "X", "edited"), (ASK, "N", None), (LEAVE_LINE, " ", None)]
    m = suite.boot([PROGRAM, status_line("E1.TXT")],
                   typing=lambda m: play(m, steps, screens))
    if "menu" in screens:
        suite.expect_screen(screens["menu"], menu_layout({}), (19, 22))
    if "edited" in screens:
        suite.expect_screen(screens["edited"], menu_layout({3: 6}), (19, 22))
    suite.expect_status(m, "E1.TXT", 0)
    suite.expect_absent(m, "DOSMIXER.CFG", "DOSMIXER.TMP")
    m.close()


# The keys that give two codes, typed on the keyboard: what the
# program reads is the table that the Linux program's decoder answers to.

def key_table(source_dir):
    """(name, QEMU key name, codes) of each row of the shared table."""
    path = os.path.join(source_dir, "tests", "fixtures", "keys",
                        "pc_key_codes.txt")
    rows = []
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            name, qemu, _, *codes = line.split()
            rows.append((name, qemu, " ".join(codes)))
    return rows


def case_keys(suite):
    rows = key_table(suite.source_dir)

    def typing(m):
        m.wait_for("Type the keys.")
        time.sleep(1)
        for _, qemu, _ in rows:
            m.key(qemu)
        m.key("shift-1")

    m = suite.boot(["ECHO Type the keys.", "A:\\KEYCODES.COM > A:\\CODES.TXT"],
                   typing=typing)
    got = (m.get("CODES.TXT") or b"").decode().split("\r\n")
    for number, (name, _, codes) in enumerate(rows):
        read = got[number] if number < len(got) else "nothing"
        suite.check(read == codes, "%s: read %s, not %s" % (name, read, codes))
    m.close()


# What S prints stays on the screen under the menu, with one line
# under it, until a key; a failed save keeps the edit unsaved (X asks) and
# the status is 1. Each run: WAVE 3 to 6, S, a key, X (N when asked), and a
# key after the exit's own messages, which say at least that no codec
# answers.

def kept_run(machine, asked, exit_prints):
    """Types one run; gives the screen with the kept messages."""
    machine.wait_for(MENU)
    machine.type("3")
    machine.wait_for(PROMPT)
    machine.type("6\r")
    machine.wait_for(MENU)
    machine.type("S")
    shown = machine.wait_for(RETURN_LINE)
    machine.type(" ")
    machine.wait_for(MENU)
    machine.type("X")
    if asked:
        machine.wait_for(ASK)
        machine.type("N")
    if exit_prints:
        machine.wait_for(LEAVE_LINE)
        machine.type(" ")
    return shown


def expect_kept(suite, name, screen, message, last):
    """message on a row, the line under the last message (last), in
    yellow."""
    rows = [screen.row(r).rstrip() for r in range(25)]
    line = next((r for r in range(25) if rows[r] == RETURN_LINE), None)
    if line is None:
        suite.check(False, "%s: no kept line:\n%s" % (name, screen.text()))
        return
    # Right under the output, or under the apply's empty line after it.
    suite.check(line >= 2 and (last in rows[line - 1] or
                               (rows[line - 1] == "" and
                                last in rows[line - 2])) and
                any(message in row for row in rows[max(0, line - 8):line]),
                "%s: the line is not under the messages:\n%s"
                % (name, screen.text()))
    suite.check(screen.attributes(line, 0, len(RETURN_LINE))
                == [14] * len(RETURN_LINE), name + ": the line is not yellow")
    suite.check(screen.cursor == (line, len(RETURN_LINE) - 1),
                "%s: cursor at %s" % (name, screen.cursor))


def case_kept_messages(suite):
    path = "A:\\dosmixer.cfg"
    config = suite.defaults
    runs = [
        ("a read-only file", {}, "+r", True, True,
         "Error, Can't open configuration file \"%s\" for writing!" % path, 1),
        ("a full disk", {}, "fill", True, True,
         "Error, Can't write configuration file \"%s\"!" % path, 1),
        ("a read-back error", {"SBAddr": 240}, None, False, True,
         "Error, SB hardware may not exist at I/O port 240", 0),
        ("/DEBUG after S", {}, None, False, True, "SB index22h=88", 0),
    ]
    for name, values, spoil, asked, exit_prints, message, status in runs:
        screens = {}

        def before(machine):
            if spoil == "+r":
                machine.mtools("mattrib", "-i", machine.disk, "+r",
                               "::DOSMIXER.CFG")
            elif spoil == "fill":
                machine.put("FILL.BIN", bytes(machine.free_bytes()))

        def typing(machine):
            screens["kept"] = kept_run(machine, asked, exit_prints)

        debug = " /DEBUG" if name.startswith("/DEBUG") else ""
        # The status file has its cluster before the disk is filled.
        m = suite.boot([PROGRAM + debug, status_line("E1.TXT")],
                       {"DOSMIXER.CFG": with_values(config, **values),
                        "E1.TXT": b"\r\n"},
                       before=before, typing=typing)
        if "kept" in screens:
            last = message if debug else NO_CODEC
            expect_kept(suite, name, screens["kept"], message, last)
        suite.expect_status(m, "E1.TXT", status)
        if asked:
            suite.expect_file(m, "DOSMIXER.CFG", with_values(config, **values))
        m.close()
