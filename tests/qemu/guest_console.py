#!/usr/bin/env python3
"""Boots the test guest and plays key scripts on its serial console.

QEMU's first serial port is a socket that this script holds: everything
the guest prints there goes to LOG. When the guest prints a line
"@@keys NAME", the steps of KEYS_DIR/NAME.keys are played, one per line:

    wait TEXT    until TEXT has appeared since the last send (or the marker)
    send KEYS    the keys, with \\r, \\n, \\e and \\xHH escapes
    settle       until the guest has printed nothing for a moment
    wake         once the guest has suspended itself to RAM, wakes it up
                 through QEMU's monitor (system_wakeup)

    guest_console.py --log LOG --keys KEYS_DIR --timeout S -- QEMU ARGS...

The console socket is added to the QEMU arguments as the first serial port,
and a QMP monitor socket beside it. The exit status is
QEMU's, or 3 when the guest ran past the timeout or a step timed out
(the guest is stopped then).
"""
import argparse
import json
import os
import socket
import subprocess
import sys
import tempfile
import time

STEP_TIMEOUT = 30.0
SETTLE_QUIET = 0.4


class Monitor:
    """QEMU's QMP monitor: one command at a time, its events skipped."""

    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(STEP_TIMEOUT)
        self.sock.connect(path)
        self.lines = self.sock.makefile("rw")
        self.lines.readline()  # the greeting
        self.command("qmp_capabilities")

    def command(self, name):
        self.lines.write(json.dumps({"execute": name}) + "\n")
        self.lines.flush()
        while True:
            reply = json.loads(self.lines.readline())
            if "return" in reply or "error" in reply:
                return reply

    def wake(self, limit):
        """Waits until the guest is suspended, then wakes it."""
        while self.command("query-status").get("return", {}).get("status") != "suspended":
            if time.monotonic() >= limit:
                raise TimeoutError("wake: the guest never suspended")
            time.sleep(0.1)
        self.command("system_wakeup")


class Console:
    def __init__(self, sock, log, deadline, monitor_path):
        self.sock = sock
        self.log = log
        self.deadline = deadline
        self.monitor_path = monitor_path
        self.monitor = None
        self.seen = b""
        self.last_output = time.monotonic()

    def pump(self, wait):
        """Reads what the guest printed within WAIT seconds; False at EOF."""
        self.sock.settimeout(max(0.01, min(wait, self.deadline - time.monotonic())))
        try:
            data = self.sock.recv(65536)
        except socket.timeout:
            return True
        if not data:
            return False
        self.log.write(data)
        self.log.flush()
        self.seen += data
        self.last_output = time.monotonic()
        return True

    def expired(self):
        return time.monotonic() >= self.deadline

    def until(self, done, what):
        limit = min(self.deadline, time.monotonic() + STEP_TIMEOUT)
        while not done():
            if time.monotonic() >= limit or not self.pump(0.1):
                raise TimeoutError(what)

    def play(self, steps):
        for verb, _, text in steps:
            if verb == "wait":
                wanted = text.encode()
                self.until(lambda: wanted in self.seen, "wait " + text)
            elif verb == "send":
                self.seen = b""
                self.sock.sendall(text.encode("latin-1").decode("unicode_escape").encode("latin-1"))
                self.last_output = time.monotonic()
            elif verb == "wake":
                if self.monitor is None:
                    self.monitor = Monitor(self.monitor_path)
                self.monitor.wake(min(self.deadline, time.monotonic() + STEP_TIMEOUT))
                self.last_output = time.monotonic()
            elif verb == "settle":
                self.until(lambda: time.monotonic() - self.last_output >= SETTLE_QUIET,
                           "settle")
            else:
                raise ValueError("unknown step: " + verb)


def read_steps(path):
    with open(path) as f:
        return [line.rstrip("\n").partition(" ") for line in f
                if line.strip() and not line.startswith("#")]


def run(args, qemu_args, sock_path):
    # The console comes first, so that it is the guest's ttyS0.
    monitor_path = sock_path + ".qmp"
    qemu = subprocess.Popen(qemu_args[:1] + [
        "-chardev", "socket,id=console,path=%s,server=on,wait=on" % sock_path,
        "-serial", "chardev:console",
        "-qmp", "unix:%s,server=on,wait=off" % monitor_path] + qemu_args[1:],
        stderr=open(args.log + ".qemu", "wb"))
    try:
        sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        for _ in range(200):
            if qemu.poll() is not None:
                return qemu.returncode
            try:
                sock.connect(sock_path)
                break
            except (FileNotFoundError, ConnectionRefusedError):
                time.sleep(0.05)
        with open(args.log, "wb") as log:
            console = Console(sock, log, time.monotonic() + args.timeout, monitor_path)
            pending = b""
            while not console.expired():
                if not console.pump(0.5):
                    break
                pending, console.seen = pending + console.seen, b""
                while b"\n" in pending:
                    line, _, pending = pending.partition(b"\n")
                    line = line.strip()  # the terminal may put a \r first
                    if line.startswith(b"@@keys "):
                        name = line[7:].decode()
                        console.seen, pending = pending, b""
                        try:
                            console.play(read_steps(os.path.join(args.keys, name + ".keys")))
                        except TimeoutError as e:
                            print("guest_console: key script %s: %s timed out" % (name, e),
                                  file=sys.stderr)
                            return 3
                        # What came while playing may hold the next marker.
                        pending, console.seen = console.seen, b""
            if console.expired():
                print("guest_console: the guest ran past %d s" % args.timeout, file=sys.stderr)
                return 3
        return qemu.wait(timeout=30)
    finally:
        if qemu.poll() is None:
            qemu.kill()
            qemu.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True)
    parser.add_argument("--keys", required=True)
    parser.add_argument("--timeout", type=float, default=240)
    parser.add_argument("qemu", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    qemu_args = args.qemu[1:] if args.qemu[:1] == ["--"] else args.qemu
    with tempfile.TemporaryDirectory() as tmp:
        sys.exit(run(args, qemu_args, os.path.join(tmp, "console.sock")))


if __name__ == "__main__":
    main()
