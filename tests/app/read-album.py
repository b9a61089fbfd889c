#!/usr/bin/env python3
"""Prints the entries of a photo album or playlist file (".alb", ".plr").

The file is one RIFF chunk of form "MAKE"; its LIST "RVFI" holds one "QZFI"
chunk of 1,328 bytes per entry, in entry order: the display name in the
first 260 bytes, the path in the next 260, each zero-terminated. Every chunk
is an identifier, a 32-bit little-endian size and the data padded to an even
length. One line per entry: the name, a tab, the path. Exits 1 when the file
is not such a file.

Usage: read-album.py FILE
"""

import struct
import sys

RECORD_SIZE = 1328


def chunks(data, start, end):
    """Yields (identifier, body start, body end) of the chunks in data[start:end]."""
    at = start
    while at + 8 <= end:
        ident, size = struct.unpack_from("<4sI", data, at)
        body = at + 8
        if body + size > end:
            raise ValueError("chunk %r runs past its container" % ident)
        yield ident, body, body + size
        at = body + size + (size & 1)


def text(field):
    return field.split(b"\0", 1)[0].decode("utf-8", "replace")


def entries(data):
    if len(data) < 12 or data[0:4] != b"RIFF" or data[8:12] != b"MAKE":
        raise ValueError("not an album file")
    (size,) = struct.unpack_from("<I", data, 4)
    end = min(len(data), 8 + size)
    for ident, body, body_end in chunks(data, 12, end):
        if ident != b"LIST" or data[body:body + 4] != b"RVFI":
            continue
        for inner, start, stop in chunks(data, body + 4, body_end):
            if inner == b"QZFI":
                if stop - start < RECORD_SIZE:
                    raise ValueError("short entry record")
                yield text(data[start:start + 260]), text(data[start + 260:start + 520])
        return


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    with open(sys.argv[1], "rb") as stream:
        data = stream.read()
    try:
        for name, path in entries(data):
            print("%s\t%s" % (name, path))
    except ValueError as error:
        sys.stderr.write("%s: %s\n" % (sys.argv[1], error))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
