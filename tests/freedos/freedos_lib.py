"""FreeDOS in QEMU for the suite: a copy of the boot floppy per boot, the
program and its helpers on A:, an AUTOEXEC.BAT of the case's lines, keys
typed through QEMU's monitor and the text screen read from video memory."""

import atexit
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77
IMAGE_NAME = "freedos-boot-1440k.img"
PROGRAMS = ("27BRT40T.EXE", "QEXIT.COM", "SBPEEK.COM", "KEYCODES.COM")
BOOT_LIMIT = 60  # seconds for one boot, typing included

# The keys that are not their own QEMU key name.
KEY_NAMES = {" ": "spc", "\r": "ret", ".": "dot", "-": "minus",
             "/": "slash", ":": "shift-semicolon", "+": "shift-equal",
             "?": "shift-slash", ",": "comma", ";": "semicolon"}


def find_image(source_dir):
    path = os.environ.get("MIXER_FREEDOS_IMAGE") or os.path.join(
        source_dir, "..", "shared", "freedos", IMAGE_NAME)
    return path if os.path.isfile(path) else None


def skip_unless_ready(source_dir, build_dir):
    """The image, the tools and the DOS programs, or the suite skips."""
    image = find_image(source_dir)
    if image is None:
        print("SKIP: no FreeDOS boot floppy; set MIXER_FREEDOS_IMAGE or put "
              + IMAGE_NAME + " in ../shared/freedos/")
        sys.exit(SKIP)
    for tool in ("qemu-system-i386", "mcopy", "mtype", "mattrib", "mdir",
                 "mformat"):
        if shutil.which(tool) is None:
            print("SKIP: " + tool + " is not installed")
            sys.exit(SKIP)
    for name in PROGRAMS:
        if not os.path.isfile(os.path.join(build_dir, "dos", name)):
            print("SKIP: " + name + " was not built")
            sys.exit(SKIP)
    return image


class Screen:
    """The 80x25 text screen: a character and an attribute per cell."""

    def __init__(self, data, cursor):
        self.data = data
        self.cursor = cursor  # (row, column) of page 0

    def row(self, r):
        cells = self.data[r * 160:(r + 1) * 160]
        return "".join(chr(c) if 32 <= c < 127 else " " for c in cells[0::2])

    def attributes(self, r, column, length):
        cells = self.data[r * 160:(r + 1) * 160]
        return list(cells[1::2][column:column + length])

    def text(self):
        return "\n".join(self.row(r).rstrip() for r in range(25))


class Monitor:
    """QEMU's human monitor on a Unix socket."""

    def __init__(self, path):
        deadline = time.time() + 10
        while True:
            try:
                self.sock = socket.socket(socket.AF_UNIX)
                self.sock.connect(path)
                break
            except OSError:
                self.sock.close()
                if time.time() > deadline:
                    raise
                time.sleep(0.05)
        self.read_prompt()

    def read_prompt(self):
        data = b""
        while not data.endswith(b"(qemu) "):
            chunk = self.sock.recv(4096)
            if not chunk:
                raise EOFError("the monitor closed")
            data += chunk
        return data

    def command(self, line):
        self.sock.sendall(line.encode() + b"\n")
        return self.read_prompt()


class Machine:
    """One boot: files placed on a copy of the floppy, the batch run, and
    the case's typing done while it runs."""

    def __init__(self, image, build_dir):
        self.image = image
        self.build_dir = build_dir
        self.work = tempfile.mkdtemp(prefix="freedos-")
        atexit.register(self.close)
        self.disk = os.path.join(self.work, "t.img")
        self.second = None  # B:, when the case gives one
        self.second_read_only = False
        self.monitor = None

    def close(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def mtools(self, *args, data=None):
        return subprocess.run(list(args), input=data, capture_output=True,
                              check=True).stdout

    def put(self, name, data, disk=None):
        path = os.path.join(self.work, "put")
        with open(path, "wb") as f:
            f.write(data)
        self.mtools("mcopy", "-o", "-i", disk or self.disk, path, "::" + name)

    def get(self, name, disk=None):
        """The file's bytes, or None when it is not on A: (or disk)."""
        result = subprocess.run(["mtype", "-i", disk or self.disk,
                                 "::" + name], capture_output=True)
        return result.stdout if result.returncode == 0 else None

    def names(self, disk=None):
        listing = self.mtools("mdir", "-b", "-i", disk or self.disk, "::")
        return {line.strip().split("/")[-1].upper()
                for line in listing.decode().splitlines() if line.strip()}

    def free_bytes(self):
        listing = self.mtools("mdir", "-i", self.disk, "::").decode()
        for line in listing.splitlines():
            if "bytes free" in line:
                return int("".join(c for c in line.split("bytes free")[0]
                                   if c.isdigit()))
        raise RuntimeError("no free space in " + listing)

    def prepare(self, lines, files=None):
        """A fresh copy of the floppy with the programs, the files (name:
        bytes) and AUTOEXEC.BAT: the lines, then QEXIT."""
        shutil.copyfile(self.image, self.disk)
        os.chmod(self.disk, 0o644)
        for name in PROGRAMS:
            self.mtools("mcopy", "-o", "-i", self.disk,
                        os.path.join(self.build_dir, "dos", name), "::")
        for name, data in (files or {}).items():
            self.put(name, data)
        batch = ["@ECHO OFF"] + list(lines) + ["A:\\QEXIT.COM"]
        self.put("AUTOEXEC.BAT", "".join(l + "\r\n" for l in batch).encode())

    def prepare_second(self, files, read_only):
        """A second floppy, B:, with the files (name: bytes); read_only:
        write-protected, as a floppy with its tab open."""
        self.second = os.path.join(self.work, "b.img")
        self.second_read_only = read_only
        self.mtools("mformat", "-i", self.second, "-C", "-f", "1440", "::")
        for name, data in files.items():
            self.put(name, data, self.second)

    def drives(self):
        drives = ["-drive", "file=" + self.disk + ",format=raw,if=floppy"]
        if self.second is not None:
            drives += ["-drive", "file=" + self.second +
                       ",format=raw,if=floppy,index=1" +
                       (",readonly=on" if self.second_read_only else "")]
        return drives

    def boot(self, typing=None):
        """Runs the machine until QEXIT ends it; typing(machine) drives it
        meanwhile. Gives None when done, or what went wrong."""
        socket_path = os.path.join(self.work, "mon.sock")
        log = open(os.path.join(self.work, "qemu.log"), "wb")
        qemu = subprocess.Popen(
            ["qemu-system-i386", "-accel", "tcg", "-display", "none",
             "-no-reboot", "-m", "16"] + self.drives() + ["-boot", "a",
             "-audiodev", "none,id=a0",
             "-device", "sb16,iobase=0x220,audiodev=a0",
             "-device", "isa-debug-exit,iobase=0xf4,iosize=0x04",
             "-monitor", "unix:" + socket_path + ",server,nowait"],
            stdout=log, stderr=log)
        problem = None
        try:
            self.monitor = Monitor(socket_path)
            if typing is not None:
                problem = typing(self)
            self.monitor.sock.close()
            self.monitor = None
            status = qemu.wait(timeout=BOOT_LIMIT)
            if status != 1 and problem is None:
                with open(log.name, "rb") as f:
                    problem = "QEMU ended with status %d, not by QEXIT: %s" \
                        % (status, f.read().decode(errors="replace"))
        except (subprocess.TimeoutExpired, TimeoutError) as error:
            problem = problem or "the boot did not end: %s" % error
        finally:
            if qemu.poll() is None:
                qemu.kill()
                qemu.wait()
            log.close()
        return problem

    # While the machine runs.

    def peek(self, address, count):
        """count bytes of the machine's memory from a physical address."""
        path = os.path.join(self.work, "memory.bin")
        self.monitor.command('pmemsave 0x%x %d "%s"' % (address, count, path))
        with open(path, "rb") as f:
            return f.read()

    def screen(self):
        column, row = self.peek(0x450, 2)
        return Screen(self.peek(0xB8000, 4000), (row, column))

    def wait_for(self, text, limit=20):
        """The screen once it shows text and has stopped changing."""
        deadline = time.time() + limit
        last = None
        while time.time() < deadline:
            shown = self.screen()
            if text in shown.text() and last is not None and \
                    shown.data == last.data and shown.cursor == last.cursor:
                return shown
            last = shown
            time.sleep(0.1)
        raise TimeoutError("the screen never showed '%s':\n%s"
                           % (text, last.text() if last else ""))

    def key(self, name):
        self.monitor.command("sendkey " + name)
        time.sleep(0.06)

    def type(self, text):
        for c in text:
            if c.isupper():
                name = "shift-" + c.lower()
            else:
                name = KEY_NAMES.get(c, c)
            self.key(name)
