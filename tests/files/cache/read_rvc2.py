#!/usr/bin/env python3
"""Independent reader of the per-folder cache file "RVFileRelatedCache.RVC2".

Prints, for each index entry in chain order, one line per data object:
    <name> <key> <length> <data as hex>
and a line "entry <name>" before each entry's objects. The first line is
"header <size> <version> <waste> <first entry>". Offsets are checked against
the file's length and every chain is bounded, so a damaged file prints
"damaged" instead of looping.
"""
import struct
import sys


def main(path):
    data = open(path, "rb").read()
    if len(data) < 16:
        print("damaged")
        return
    size, version, waste, first = struct.unpack_from("<iiii", data, 0)
    print(f"header {size} {version} {waste} {first}")
    offset = first
    entries_left = (len(data) - 16) // 268
    while offset != -1:
        if offset < 16 or offset + 268 > len(data) or entries_left <= 0:
            print("damaged")
            return
        entries_left -= 1
        nxt, first_object = struct.unpack_from("<ii", data, offset)
        name = data[offset + 8:offset + 268].split(b"\0", 1)[0].decode("utf-8")
        print(f"entry {name}")
        if first_object != -1:
            obj = offset + 268 + first_object
            objects_left = (len(data) - 16) // 12
            while True:
                if obj < 16 or obj + 12 > len(data) or objects_left <= 0:
                    print("damaged")
                    return
                objects_left -= 1
                onext, key, length = struct.unpack_from("<iii", data, obj)
                body = data[obj + 12:obj + 12 + length]
                if length < 0 or len(body) != length:
                    print("damaged")
                    return
                print(f"{name} {key} {length} {body.hex()}")
                if onext == -1:
                    break
                obj = obj + 12 + onext
        if nxt == -1:
            break
        offset = offset + 268 + nxt


if __name__ == "__main__":
    main(sys.argv[1])
