"""The FreeDOS cases of what the program prints and reads: /HELP, /AUTO
and /DEBUG with the mixer read back, and the line ends of dosmixer.cfg."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from freedos_checks import PROGRAM, peek_values, with_values  # noqa: E402

# Help, and /AUTO /DEBUG with the mixer read back.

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


# A carriage return ends a line's content, as a line feed or ";"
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
