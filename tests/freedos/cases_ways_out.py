"""The FreeDOS cases of the ways out of the menu that save nothing: the
break key, and input that is not the console running out."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from freedos_checks import (ASK, BREAK_QUESTION, PROGRAM,  # noqa: E402
                            PROMPT, fmt, last_bios_key, peek_values,
                            status_line, wait_menu, with_values)

# The break key at the menu, at a value prompt and at the save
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


# Input that is not the console ends the program by itself.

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
