#!/usr/bin/env python3
"""Turns a compressed kernel image (vmlinuz) into the ELF kernel inside it.

The image is a small decompressor followed by the compressed kernel. Each
place where a known compression format starts is tried in turn; the first
one that decompresses to an ELF file is written out.

    extract_vmlinux.py VMLINUZ VMLINUX
"""
import bz2
import lzma
import os
import sys
import zlib

ELF_MAGIC = b"\x7fELF"

# Start of stream and a decompressor for each format that the image may
# carry. Each decompressor stops at the end of its stream and ignores what
# follows.
FORMATS = [
    (b"\xfd7zXZ\x00", lambda: lzma.LZMADecompressor(lzma.FORMAT_XZ)),
    (b"\x1f\x8b\x08", lambda: zlib.decompressobj(16 + zlib.MAX_WBITS)),
    (b"BZh", bz2.BZ2Decompressor),
    (b"\x5d\x00\x00", lambda: lzma.LZMADecompressor(lzma.FORMAT_ALONE)),
]


def candidates(image):
    for magic, make in FORMATS:
        at = image.find(magic)
        while at >= 0:
            yield at, make
            at = image.find(magic, at + 1)


def extract(image):
    for at, make in sorted(candidates(image), key=lambda c: c[0]):
        try:
            kernel = make().decompress(image[at:])
        except (lzma.LZMAError, zlib.error, OSError, EOFError, ValueError):
            continue
        if kernel.startswith(ELF_MAGIC):
            return kernel
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: extract_vmlinux.py VMLINUZ VMLINUX")
    with open(sys.argv[1], "rb") as f:
        kernel = extract(f.read())
    if kernel is None:
        sys.exit("extract_vmlinux.py: no ELF kernel found in " + sys.argv[1])
    partial = sys.argv[2] + ".part"
    with open(partial, "wb") as f:
        f.write(kernel)
    os.replace(partial, sys.argv[2])


if __name__ == "__main__":
    main()
