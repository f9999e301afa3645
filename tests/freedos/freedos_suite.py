#!/usr/bin/env python3
"""The MS-DOS image on FreeDOS in QEMU, with QEMU's Sound Blaster 16 as the
mixer: typed on the emulated keyboard, the screen read from video memory,
the files read back from the floppy, the mixer read back by SBPEEK.
  freedos_suite.py SOURCE_DIR BUILD_DIR CASE
A case is a function case_CASE(suite) in one of the topic files cases_*.py
beside this one; CTest makes an entry for each."""

import glob
import importlib
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from freedos_checks import Suite  # noqa: E402


def find_case(name):
    for path in sorted(glob.glob(os.path.join(HERE, "cases_*.py"))):
        topic = importlib.import_module(os.path.basename(path)[:-3])
        case = getattr(topic, "case_" + name, None)
        if case is not None:
            return case
    sys.exit("no FreeDOS case " + name)


def main():
    source_dir, build_dir, name = sys.argv[1:4]
    case = find_case(name)
    suite = Suite(source_dir, build_dir)
    started = time.time()
    case(suite)
    print("%s: %.1f s" % (name, time.time() - started))
    suite.finish()


if __name__ == "__main__":
    main()
