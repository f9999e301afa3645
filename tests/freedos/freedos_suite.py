#!/usr/bin/env python3
"""The MS-DOS image on FreeDOS in QEMU, with QEMU's Sound Blaster 16 as the
mixer: typed on the emulated keyboard, the screen read from video memory,
the files read back from the floppy, the mixer read back by SBPEEK.
  freedos_suite.py SOURCE_DIR BUILD_DIR CASE"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import freedos_lib  # noqa: E402

PROGRAM = "A:\\27BRT40T.EXE"
QUESTION = "Do you want to save the modifications (Y/N) ? "
BREAK_QUESTION = "Terminate batch file 'A:\\AUTOEXEC.BAT' (Yes/No/All) ?"


class Suite:
    def __init__(self, source_dir, build_dir):
        self.source_dir = source_dir
        self.build_dir = build_dir
        self.image = freedos_lib.skip_unless_ready(source_dir, build_dir)
        self.failed = 0
        self.passed = 0
        fixtures = os.path.join(source_dir, "tests")
        self.help_text = self.read(fixtures, "fixtures", "driver", "help.txt")
        # The file after the edits 3 6, 2 1, A 2 with /WSS:530, as the Linux
        # build writes it; and the defaults with the same port.
        self.edited = self.read(fixtures, "dos", "fixtures", "edited.cfg")
        self.defaults = with_values(self.edited, MasterMute=0, WaveVolume=4,
                                    DDDVolume=4)

    @staticmethod
    def read(*parts):
        with open(os.path.join(*parts), "rb") as f:
            return f.read()

    def check(self, ok, message):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAIL: " + message)

    def boot(self, lines, files=None, before=None, typing=None):
        """One boot; before(machine) runs after the files are placed."""
        machine = freedos_lib.Machine(self.image, self.build_dir)
        machine.prepare(lines, files)
        if before is not None:
            before(machine)
        problem = machine.boot(typing)
        self.check(problem is None, "boot: %s" % problem)
        return machine

    def expect_file(self, machine, name, expected):
        got = machine.get(name)
        if got is None:
            self.check(False, name + " is missing")
        else:
            self.check(got == expected, "%s differs:\n%r\nexpected\n%r"
                       % (name, got, expected))

    def expect_absent(self, machine, *names):
        present = machine.names()
        for name in names:
            self.check(name not in present, name + " exists")

    def expect_lines(self, machine, name, *lines):
        text = (machine.get(name) or b"").decode("latin-1").replace("\r", "")
        got = text.split("\n")
        for line in lines:
            self.check(line in got, "%s lacks the line %r:\n%s"
                       % (name, line, text))

    def expect_status(self, machine, name, status):
        got = (machine.get(name) or b"").decode().strip()
        self.check(got == str(status), "%s: status %r, not %d"
                   % (name, got, status))

    def expect_mixer(self, machine, name, values):
        """SBPEEK's print against {index: value}."""
        got = peek_values(machine.get(name))
        for index, value in values.items():
            self.check(got.get(index) == value,
                       "%s: mixer %02x is %s, not %02x"
                       % (name, index, fmt(got.get(index)), value))

    def expect_screen(self, screen, layout, cursor=None):
        """Every (row, column, attribute, text) in its place and colour,
        and nothing else on the screen."""
        want = [[" "] * 80 for _ in range(25)]
        for row, column, attribute, text in layout:
            want[row][column:column + len(text)] = list(text)
            got = screen.attributes(row, column, len(text))
            self.check(got == [attribute] * len(text),
                       "row %d column %d: attributes %s for %r, not %d"
                       % (row, column, got, text, attribute))
        for r in range(25):
            expected = "".join(want[r][:80])
            self.check(screen.row(r) == expected, "row %d: %r, expected %r"
                       % (r, screen.row(r), expected))
        if cursor is not None:
            self.check(screen.cursor == cursor, "cursor at %s, not %s"
                       % (screen.cursor, cursor))

    def finish(self):
        print("%d passed, %d failed" % (self.passed, self.failed))
        sys.exit(0 if self.failed == 0 else 1)


def with_values(config, **values):
    """config with the key lines of values replaced."""
    text = config.decode()
    for key, value in values.items():
        text, count = re.subn(r"(?m)^%s=.*\r$" % key, "%s=%s\r" % (key, value),
                              text)
        assert count == 1, key
    return text.encode()


def peek_values(data):
    values = {}
    for line in (data or b"").decode().split():
        index, value = line.split("=")
        values[int(index, 16)] = int(value, 16)
    return values


def fmt(value):
    return "missing" if value is None else "%02x" % value


def level(volume):
    """A Sound Blaster level byte at the middle balance."""
    return volume * 0x22


def status_line(name):
    return "ECHO %%ERRORLEVEL%% > A:\\%s" % name


# The screen of the menu.

def menu_layout(values, index_prompt=True):
    """The banner and the ten lines with a WSS port, with values by slot
    (4 where none is given, 0 for the master mute); the rows below may be
    written over by a prompt."""
    labels = ["Master Volume", "Master Mute", "WAVE Volume", "OPL3 Volume",
              "CD Volume", "LINE-IN Volume", "MIC-IN Volume",
              "MPU401 Volume", "Video Volume", "3D Volume"]
    layout = [(3, 4, 14, "DOS Mixer Setup Utility Version 9.03"),
              (4, 4, 14, "for Quillon Brimtone 80QR Adapter")]
    row = 6
    for slot, label in enumerate(labels):
        key = "123456789A"[slot]
        text = "%-26s = %s" % ("%s. Set the %s" % (key, label),
                               values.get(slot + 1, 4 if slot != 1 else 0))
        layout.append((row, 6, 15, text))
        row += 1
    layout += [(row, 6, 15, "S. Save changes now"),
               (row + 1, 6, 15, "X. Exit")]
    if index_prompt:
        layout.append((row + 3, 6, 15, "Enter the index: "))
    return layout


def last_bios_key(machine):
    """The last word that the BIOS put into its key buffer (scan code and
    character), found behind the buffer's head, now that it is read."""
    start, end = 0x1E, 0x3E
    head = int.from_bytes(machine.peek(0x41A, 2), "little")
    slot = head - 2 if head > start else end - 2
    return int.from_bytes(machine.peek(0x400 + slot, 2), "little")


def wait_menu(machine):
    return machine.wait_for(MENU)


# Case 1: help, and /AUTO /DEBUG with the mixer read back.

def case_help_auto(suite):
    config = with_values(suite.edited, WaveVolume=6, MasterMute=1,
                         Opl3Volume=7, Aux1Volume=2, LineinVolume=0,
                         MicinVolume=3)
    other_port = with_values(suite.defaults, SBAddr=240)
    m = suite.boot([
        PROGRAM + " /HELP > A:\\H1.TXT",
        PROGRAM + " /auto /? > A:\\H2.TXT",
        PROGRAM + " /AUTO > A:\\A0.TXT",
        PROGRAM + " /AUTO /DEBUG > A:\\A1.TXT",
        "A:\\SBPEEK.COM > A:\\K1.TXT",
        "COPY A:\\CONFIG2.TXT A:\\DOSMIXER.CFG > NUL",
        "A:\\SBPEEK.COM 0A=F9 > NUL",
        PROGRAM + " /AUTO /DEBUG > A:\\A2.TXT",
        "A:\\SBPEEK.COM > A:\\K2.TXT",
        "COPY A:\\CONFIG3.TXT A:\\DOSMIXER.CFG > NUL",
        PROGRAM + " /AUTO /DEBUG > A:\\A3.TXT",
        "A:\\SBPEEK.COM > A:\\K3.TXT",
    ], {"CONFIG2.TXT": config, "CONFIG3.TXT": other_port})
    suite.expect_file(m, "H1.TXT", suite.help_text)
    suite.expect_file(m, "H2.TXT", suite.help_text)
    suite.expect_file(m, "A0.TXT", b"\n\r")
    # No file and no WSS port: the defaults, level 4 everywhere.
    suite.expect_lines(m, "A1.TXT", "SB port=220", "SB wave mixer reg=88",
                       "SB opl3 mixer reg=88", "SB index22h=88")
    suite.expect_mixer(m, "K1.TXT", {0x04: 0x88, 0x0A: 0x04, 0x22: 0x88,
                                     0x26: 0x88, 0x28: 0x88, 0x2E: 0x88})
    # The mixer keeps bits 7-3 of 0x0A: they stay as they were found.
    suite.expect_lines(m, "A2.TXT", "SB port=220", "WSS port=530",
                       "SB wave mixer reg=cc", "SB opl3 mixer reg=ee",
                       "SB index22h=00")
    suite.expect_mixer(m, "K2.TXT", {0x04: 0xCC, 0x0A: 0xFA, 0x22: 0x00,
                                     0x26: 0xEE, 0x28: 0x44, 0x2E: 0x00})
    # Nothing answers at 0x240, and the mixer at 0x220 keeps what it had.
    suite.expect_lines(m, "A3.TXT",
                       "Error, SB hardware may not exist at I/O port 240")
    suite.expect_mixer(m, "K3.TXT", peek_values(m.get("K2.TXT")))
    m.close()


# Case 2: the menu, typed.

MENU = "Enter the index:"
PROMPT = "Please select"
ASK = QUESTION.strip()


def play(machine, steps, screens):
    """Each step: wait for a text on the screen (keeping the screen under
    a name, when one is given), then type the keys."""
    for wait, keys, name in steps:
        shown = machine.wait_for(wait)
        if name is not None:
            screens[name] = shown
        machine.type(keys)


# Three runs: the edits 3 6, 2 1, A 2 with S and X; an edit, X, N; an
# edit, X, Y.
MENU_STEPS = [
    (MENU, "3", "menu"), (PROMPT, "6\r", "prompt"),
    (MENU, "2", None), (PROMPT, "1\r", None),
    (MENU, "A", None), (PROMPT, "2\r", None),
    (MENU, "S", "edited"), (MENU, "X", None),
    (MENU, "3", None), (PROMPT, "2\r", None),
    (MENU, "X", None), (ASK, "N", "question"),
    (MENU, "4", None), (PROMPT, "7\r", None),
    (MENU, "X", None), (ASK, "y", None),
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


# Case 3: the break key at the menu, at a value prompt and at the save
# question. The file holds WAVE 6; the card was last given the file.

def case_break_key(suite):
    places = []
    for key in ("ctrl-c", "ctrl-pause"):
        places += [(key, "menu"), (key, "prompt"), (key, "question")]
    screens = {}
    breaks = {}

    def typing(m):
        for number, (key, place) in enumerate(places, 1):
            wait_menu(m)
            m.type("3")
            m.wait_for(PROMPT)
            if place == "prompt":
                m.type("2")
            else:
                m.type("2\r")
                wait_menu(m)
                if place == "question":
                    m.type("X")
                    m.wait_for(ASK)
            m.key(key)
            screens[number] = m.wait_for(BREAK_QUESTION)
            breaks[number] = last_bios_key(m)
            m.type("n")

    lines = [PROGRAM + " /AUTO > NUL", "A:\\SBPEEK.COM > A:\\K0.TXT"]
    for number in range(1, len(places) + 1):
        lines += [PROGRAM, status_line("E%d.TXT" % number),
                  "A:\\SBPEEK.COM > A:\\K%d.TXT" % number]
    config = suite.edited
    m = suite.boot(lines, {"DOSMIXER.CFG": config}, typing=typing)
    applied = peek_values(m.get("K0.TXT"))
    suite.check(applied.get(0x04) == 0xCC, "K0.TXT: /AUTO did not apply")
    for number, (key, place) in enumerate(places, 1):
        name = "%s at the %s" % (key, place)
        suite.expect_mixer(m, "K%d.TXT" % number, applied)
        screen = screens.get(number)
        if screen is None:
            suite.check(False, name + ": no screen")
            continue
        text = screen.text()
        print("%s, FreeCOM shows:\n%s" % (name, "\n".join(
            line for line in text.split("\n")[18:] if line)))
        suite.check("^C" in text, name + ": no ^C on the screen")
        # What the BIOS took: Ctrl-Break leaves a zero word in its key
        # buffer, Ctrl-C the key C with the character 03.
        expected = 0x0000 if key == "ctrl-pause" else 0x2E03
        suite.check(breaks.get(number) == expected,
                    "%s: the BIOS took the key %s"
                    % (name, fmt(breaks.get(number))))
        # What the program leaves as its status after the break.
        print("  then ERRORLEVEL %s" % (m.get("E%d.TXT" % number) or b"?")
              .decode().strip())
    suite.expect_file(m, "DOSMIXER.CFG", config)
    suite.expect_absent(m, "DOSMIXER.TMP", "DOSMIXER.BAK")
    m.close()


# Case 4: replies of 60 characters, at the WSS question and at a value
# prompt. Menu keys in them must not act.

def case_long_reply(suite):
    wss_reply = "530 " + "X3S1Y" * 11 + "2"
    value_reply = "6 " + "SX1Y2" * 11 + "AB3"
    assert len(wss_reply) == 60 and len(value_reply) == 60
    screens = {}
    steps = [("to enable volume controls:", wss_reply + "\r", None),
             (MENU, "3", "menu"), (PROMPT, value_reply + "\r", None),
             (MENU, "X", "edited"), (ASK, "N", None)]
    m = suite.boot([PROGRAM, status_line("E1.TXT")],
                   typing=lambda m: play(m, steps, screens))
    if "menu" in screens:
        suite.expect_screen(screens["menu"], menu_layout({}), (19, 22))
    if "edited" in screens:
        suite.expect_screen(screens["edited"], menu_layout({3: 6}), (19, 22))
    suite.expect_status(m, "E1.TXT", 0)
    suite.expect_absent(m, "DOSMIXER.CFG", "DOSMIXER.TMP")
    m.close()


# Case 5: a read-only file, a full disk, no file.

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


# Case 6: input that is not the console ends the program by itself.

def case_input_ends(suite):
    config = with_values(suite.edited, WaveVolume=2)
    runs = [(" < NUL", {}), (" /WSS:530 < NUL", {}),
            (" < A:\\KEYS.TXT", {"KEYS.TXT": b"\r\n36\r\n"}),
            (" < A:\\KEYS.TXT", {"KEYS.TXT": b"36\r\n"})]
    lines = [PROGRAM + " /WSS:530 /AUTO > NUL", "A:\\SBPEEK.COM > A:\\K0.TXT"]
    files = {}
    for number, (tail, keys) in enumerate(runs, 1):
        if number == 4:
            lines.append("COPY A:\\CONFIG.TXT A:\\DOSMIXER.CFG > NUL")
        lines += [PROGRAM + tail + " > A:\\O%d.TXT" % number,
                  status_line("E%d.TXT" % number),
                  "A:\\SBPEEK.COM > A:\\K%d.TXT" % number]
        files.update(keys)
    files["CONFIG.TXT"] = config
    m = suite.boot(lines, files)
    applied = peek_values(m.get("K0.TXT"))
    for number, (tail, keys) in enumerate(runs, 1):
        suite.expect_status(m, "E%d.TXT" % number, 1)
        suite.expect_file(m, "O%d.TXT" % number, b"")
        suite.expect_mixer(m, "K%d.TXT" % number, applied)
    suite.expect_file(m, "DOSMIXER.CFG", config)
    suite.expect_absent(m, "DOSMIXER.TMP")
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


# Case 8: the program and its file on a write-protected floppy, B:. DOS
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


# Case 9: a carriage return ends a line's content, as a line feed or ";"
# does; only CR LF ends the line. The WAVE level that /AUTO applies shows
# what was read.

LINE_END_FILES = [
    ("a lone CR after the value", b"[SoundBlaster]\nWaveVolume=6\rx\n", 0xCC),
    ("a CR inside the key", b"[SoundBlaster]\nWave\rVolume=6\n", 0x88),
    ("CR LF lines", b"[SoundBlaster]\r\nWaveVolume=6\r\n", 0xCC),
    ("CRs alone: one line", b"[SoundBlaster]\rWaveVolume=6\r", 0x88),
]


def case_line_ends(suite):
    lines = []
    files = {}
    for number, (_, data, _) in enumerate(LINE_END_FILES, 1):
        files["C%d.TXT" % number] = data
        lines += ["COPY A:\\C%d.TXT A:\\DOSMIXER.CFG > NUL" % number,
                  PROGRAM + " /AUTO /DEBUG > A:\\O%d.TXT" % number]
    m = suite.boot(lines, files)
    for number, (name, _, wave) in enumerate(LINE_END_FILES, 1):
        got = (m.get("O%d.TXT" % number) or b"").decode("latin-1")
        suite.check("SB wave mixer reg=%02x" % wave in got,
                    "%s: the dump reads\n%s" % (name, got))
    m.close()


# Case 10: the keys that give two codes, typed on the keyboard: what the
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


# Case 11: what S prints stays on the screen under the menu, with one line
# under it, until a key; a failed save keeps the edit unsaved (X asks) and
# the status is 1. Each run: WAVE 3 to 6, S, a key, X (N when asked), and a
# key after the exit's own messages.

RETURN_LINE = "Press any key to return to the menu."
LEAVE_LINE = "Press any key to leave the menu."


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


def expect_kept(suite, name, screen, message):
    """message on a row, the line under the last message, in yellow."""
    rows = [screen.row(r).rstrip() for r in range(25)]
    line = next((r for r in range(25) if rows[r] == RETURN_LINE), None)
    if line is None:
        suite.check(False, "%s: no kept line:\n%s" % (name, screen.text()))
        return
    # Right under the output, or under the apply's empty line after it.
    suite.check(line >= 2 and (message in rows[line - 1] or
                               (rows[line - 1] == "" and
                                message in rows[line - 2])),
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
        ("a read-only file", {}, "+r", True, False,
         "Error, Can't open configuration file \"%s\" for writing!" % path, 1),
        ("a full disk", {}, "fill", True, False,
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
            expect_kept(suite, name, screens["kept"], message)
        suite.expect_status(m, "E1.TXT", status)
        if asked:
            suite.expect_file(m, "DOSMIXER.CFG", with_values(config, **values))
        m.close()


CASES = {
    "help_auto": case_help_auto,
    "menu": case_menu,
    "break_key": case_break_key,
    "long_reply": case_long_reply,
    "files": case_files,
    "input_ends": case_input_ends,
    "power_cut": case_power_cut,
    "read_only_disk": case_read_only_disk,
    "line_ends": case_line_ends,
    "keys": case_keys,
    "kept_messages": case_kept_messages,
}


def main():
    source_dir, build_dir, case = sys.argv[1:4]
    suite = Suite(source_dir, build_dir)
    started = time.time()
    CASES[case](suite)
    print("%s: %.1f s" % (case, time.time() - started))
    suite.finish()


if __name__ == "__main__":
    main()
