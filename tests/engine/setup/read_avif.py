#!/usr/bin/env python3
"""Reads a stored effect parameter set (the payload of a song file's "AVIF"
chunk) on its own, from the published layout, and prints it as text:

  header <header size> <version> <split number> <count> <data size>
  entry <mask word count> <8 mask words in hex> <id> <type> <padding> <value word 0> <value word 1>

Usage: read_avif.py FILE
"""

import struct
import sys

HEADER = struct.Struct("<5i")
ENTRY = struct.Struct("<i8Iii4sII")


def main(path):
    data = open(path, "rb").read()
    header_size, version, split, count, data_size = HEADER.unpack_from(data, 0)
    print("header", header_size, version, split, count, data_size)
    if data_size != count * ENTRY.size or len(data) < header_size + data_size:
        print("bad sizes")
        return 1
    for n in range(count):
        fields = ENTRY.unpack_from(data, header_size + n * ENTRY.size)
        words = " ".join("%08x" % w for w in fields[1:9])
        padding = int.from_bytes(fields[11], "little")
        print("entry", fields[0], words, fields[9], fields[10], padding, fields[12], fields[13])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
