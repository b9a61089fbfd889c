#!/usr/bin/env python3
"""Lists the chunks of a song file, one per line, indented by depth.

Usage: walk_song.py FILE
Written from the file's description (RIFF form "MAKE", a "PROJ" chunk, the
LIST "STUP" of slot, track and song chunks), independent of the program.
"""

import struct
import sys


def walk(data, start, end, depth, out):
    position = start
    while position + 8 <= end:
        ident = data[position:position + 4].decode("latin-1")
        (size,) = struct.unpack_from("<I", data, position + 4)
        body = position + 8
        if body + size > end:
            raise ValueError("chunk %s at %d runs past its parent" % (ident, position))
        if ident in ("RIFF", "LIST"):
            form = data[body:body + 4].decode("latin-1")
            out.append("  " * depth + ident + " " + form)
            walk(data, body + 4, body + size, depth + 1, out)
        else:
            out.append("  " * depth + ident + " " + str(size))
        position = body + size + (size & 1)


def main():
    with open(sys.argv[1], "rb") as handle:
        data = handle.read()
    out = []
    walk(data, 0, len(data), 0, out)
    print("\n".join(out))


if __name__ == "__main__":
    main()
