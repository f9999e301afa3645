#!/usr/bin/env python3
"""Writes a 1.44 MB FAT12 floppy image with one directory of files, for the
DOSBox suite: a mounted host folder cannot carry the DOS read-only
attribute, a FAT image can.

make_floppy.py IMAGE DIRECTORY HOSTFILE[:r] ...  (:r marks it read-only)
"""
import os
import struct
import sys

SECTOR = 512
SECTORS = 2880
FAT_SECTORS = 9
ROOT_ENTRIES = 224
DATA_START = 1 + 2 * FAT_SECTORS + ROOT_ENTRIES * 32 // SECTOR
ATTR_READ_ONLY, ATTR_DIRECTORY, ATTR_ARCHIVE = 0x01, 0x10, 0x20


def boot_sector():
    bpb = struct.pack("<3s8sHBHBHHBHHHII", b"\xEB\x3C\x90", b"MIXTEST ",
                      SECTOR, 1, 1, 2, ROOT_ENTRIES, SECTORS, 0xF0,
                      FAT_SECTORS, 18, 2, 0, 0)
    sector = bytearray(SECTOR)
    sector[:len(bpb)] = bpb
    sector[510:512] = b"\x55\xAA"
    return sector


def entry(name, attribute, cluster, size):
    if name in (".", ".."):
        base, ext = name, ""
    else:
        base, _, ext = name.upper().partition(".")
    return struct.pack("<8s3sB10xHHHI", base.ljust(8).encode(),
                       ext.ljust(3).encode(), attribute, 0, 0x21, cluster,
                       size)


class Floppy:
    def __init__(self):
        self.image = bytearray(SECTOR * SECTORS)
        self.image[:SECTOR] = boot_sector()
        self.fat = [0xFF0, 0xFFF]

    def store(self, data):
        """Puts data into a chain of new clusters; gives the first."""
        count = max(1, (len(data) + SECTOR - 1) // SECTOR)
        first = len(self.fat)
        for i in range(count):
            self.fat.append(first + i + 1 if i + 1 < count else 0xFFF)
            offset = (DATA_START + first + i - 2) * SECTOR
            chunk = data[i * SECTOR:(i + 1) * SECTOR]
            self.image[offset:offset + len(chunk)] = chunk
        return first

    def finish(self):
        fat = bytearray(FAT_SECTORS * SECTOR)
        for i in range(0, len(self.fat), 2):
            a = self.fat[i]
            b = self.fat[i + 1] if i + 1 < len(self.fat) else 0
            fat[i * 3 // 2:i * 3 // 2 + 3] = struct.pack(
                "<I", a | (b << 12))[:3]
        for copy in range(2):
            offset = (1 + copy * FAT_SECTORS) * SECTOR
            self.image[offset:offset + len(fat)] = fat
        return self.image


def main(image_path, directory, files):
    floppy = Floppy()
    listing = bytearray()
    directory_cluster = floppy.store(bytes(SECTOR))
    listing += entry(".", ATTR_DIRECTORY, directory_cluster, 0)
    listing += entry("..", ATTR_DIRECTORY, 0, 0)
    for argument in files:
        path, _, flag = argument.partition(":")
        data = open(path, "rb").read()
        attribute = ATTR_ARCHIVE | (ATTR_READ_ONLY if flag == "r" else 0)
        listing += entry(os.path.basename(path), attribute,
                         floppy.store(data), len(data))
    offset = (DATA_START + directory_cluster - 2) * SECTOR
    floppy.image[offset:offset + len(listing)] = listing
    root = (1 + 2 * FAT_SECTORS) * SECTOR
    floppy.image[root:root + 32] = entry(directory, ATTR_DIRECTORY,
                                         directory_cluster, 0)
    with open(image_path, "wb") as out:
        out.write(floppy.finish())


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
