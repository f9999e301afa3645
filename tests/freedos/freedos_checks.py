"""What the cases of the FreeDOS suite share: the checks, the program's
name on A: and the texts it shows, the settings files, the mixer's bytes
as SBPEEK prints them, the menu's screen and the typing of key steps."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import freedos_lib  # noqa: E402

PROGRAM = "A:\\27BRT40T.EXE"
QUESTION = "Do you want to save the modifications (Y/N) ? "
BREAK_QUESTION = "Terminate batch file 'A:\\AUTOEXEC.BAT' (Yes/No/All) ?"
MENU = "Enter the index:"
PROMPT = "Please select"
ASK = QUESTION.strip()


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
        self.edited = self.read(fixtures, "fixtures", "dos", "edited.cfg")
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


def play(machine, steps, screens):
    """Each step: wait for a text on the screen (keeping the screen under
    a name, when one is given), then type the keys."""
    for wait, keys, name in steps:
        shown = machine.wait_for(wait)
        if name is not None:
            screens[name] = shown
        machine.type(keys)
