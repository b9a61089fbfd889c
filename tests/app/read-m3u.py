#!/usr/bin/env python3
"""Prints the files of an M3U list, one path a line, in the list's order.

Lines starting with "#" ("#EXTM3U", "#EXTINF:...") describe the entry after
them and are skipped, as are empty lines; line ends may be CR LF.

Usage: read-m3u.py FILE
"""

import sys


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    with open(sys.argv[1], "rb") as stream:
        for raw in stream.read().splitlines():
            line = raw.decode("utf-8", "replace").strip()
            if line and not line.startswith("#"):
                print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
