#!/usr/bin/env python3
"""An independent reader of RVC3 cache files, written from the file format
alone: prints one line per object ("key<TAB>kind<TAB>offset<TAB>length<TAB>
source size<TAB>source time") after a first line with the header fields, or
writes one object's bytes to standard output with --extract KEY KIND."""
import struct
import sys


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    dirty, header_size, version, area, used, count, unused, disabled = struct.unpack_from("<BHIIIIQB", data, 0)
    header = dict(dirty=dirty, header_size=header_size, version=version, area=area, used=used, count=count,
                  unused=unused, disabled=disabled)
    entries = []
    p = header_size
    for _ in range(count):
        length, n = struct.unpack_from("<IH", data, p)
        key = data[p + 6:p + 6 + n - 1].decode("utf-8")
        q = p + 6 + n
        (objects,) = struct.unpack_from("<H", data, q)
        q += 2
        found = []
        for _ in range(objects):
            olen, kind, offset, size, allocated, source_size, source_time = struct.unpack_from("<IHQQQQQ", data, q)
            found.append((kind, offset, size, source_size, source_time))
            q += olen
        (units,) = struct.unpack_from("<H", data, q)
        wide = data[q + 2:q + 2 + 2 * units].decode("utf-16-le").split("\0")[0]
        entries.append((wide or key, found))
        p += length
    return data, header, entries


def main():
    data, header, entries = read(sys.argv[1])
    if len(sys.argv) > 2 and sys.argv[2] == "--extract":
        for key, objects in entries:
            if key.lower() == sys.argv[3].lower():
                for kind, offset, size, _, _ in objects:
                    if kind == int(sys.argv[4]):
                        sys.stdout.buffer.write(data[offset:offset + size])
                        return
        sys.exit(1)
    print(" ".join("%s=%d" % (k, v) for k, v in header.items()))
    for key, objects in entries:
        for kind, offset, size, source_size, source_time in objects:
            print("%s\t%d\t%d\t%d\t%d\t%d" % (key, kind, offset, size, source_size, source_time))


main()
