#!/usr/bin/env python3
"""A second, independent writer and reader of presentation files.

Written from the format's own tables (record layout, attribute types per
class and per record kind), not from the player's code, so that the tests
compare two readings of the format.

  gvp.py write OUT [--key HEX]   the fixture: 3 pages, a directory, an
                                 embedded font and (with --key) a page key
  gvp.py list FILE               what a reader finds, one fact per line
"""

import struct
import subprocess
import sys
import tempfile

I, R, E, L, B, F = "I", "R", "E", "L", "B", "F"


def table(text):
    out = {}
    for token in text.split():
        kind = token[-1]
        span = token[:-1]
        if "-" in span:
            a, b = span.split("-")
            for i in range(int(a), int(b) + 1):
                out[i] = kind
        else:
            out[int(span)] = kind
    return out


UNIV_NO2 = "0I 1I 3R 4R 5I 6B 7B 8R 9I 10I 32L 33F"
UNIV = "2R " + UNIV_NO2
CLASSES = {
    "APPL": table("0I 1I 3R 4R 5I 6B 9I 10I 11I 12B 13B 14B 15E 16L 17L 18L 19B 20I 21B 22I 23B 24I 25R 26B 27B 28R 29B 30L"),
    "SIDE": table("3R 6B 7B 8R 11I 12E 13B 14I 15B 16B 21R 22R 23R"),
    "UNIV": table(UNIV),
    "TEXT": table(UNIV + " 11I 12R 13-21I 22R 23R 24I 25I"),
    "IMAG": table(UNIV_NO2 + " 11I 12I 13I 14I 22B"),
}
KINDS = {
    0x101: table("0-3I 4B"),
    0x102: table("0-30B"),
    0x103: table("0I 1B 2I 3I 4I 5I 6B 7B 8I 9R"),
    0x104: table("0I 1B 2R 3R 4I 5I 6I 7I"),
    0x105: table("0-17B"),
    0x108: table("0B 1B 2F 3B"),
    0x109: table("0I 1B 2-4I 5B"),
}


def u32(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


def body(attrs, types):
    """Mask words and values of {index: value} (ints, bytes, or True)."""
    out = b""
    top = max(attrs) if attrs else 0
    words = top // 32 + 1
    for w in range(words):
        mask = 0
        values = b""
        for bit in range(31):
            i = w * 32 + bit
            if i not in attrs:
                continue
            mask |= 1 << bit
            kind = types[i]
            v = attrs[i]
            if kind == I:
                values += u32(v)
            elif kind == F:
                pass
            else:
                values += u32(len(v)) + v
        if w + 1 < words:
            mask |= 0x80000000
        out += u32(mask) + values
    return out


def element(tag, attrs):
    b = body(attrs, CLASSES[tag])
    return tag.encode() + u32(12 + len(b) - 4) + b


def record(kind, attrs):
    return body(attrs, KINDS[kind])


def counted_records(items):
    return b"".join(u32(len(x)) + x for x in items)


def text(s):
    return s.encode() + b"\0"


def swap_words(data):
    whole = len(data) - len(data) % 8
    out = bytearray(data)
    for i in range(0, whole, 4):
        out[i:i + 4] = out[i:i + 4][::-1]
    return bytes(out)


def encipher(data, key):
    """Blowfish ECB through openssl, each block's halves read little-endian."""
    whole = len(data) - len(data) % 8
    if whole == 0:
        return data
    swapped = swap_words(data[:whole])
    done = subprocess.run(
        ["openssl", "enc", "-e", "-bf-ecb", "-nopad", "-K", key.hex(), "-provider", "legacy", "-provider", "default"],
        input=swapped, capture_output=True, check=True).stdout
    return swap_words(done) + data[whole:]


def fixture(key):
    font_file = bytes(range(256)) * 3
    pages = []
    names = ["Welcome", "Pictures", "Overlay"]
    for n, name in enumerate(names):
        elements = [
            element("TEXT", {0: 0x1000 * n, 1: 0x2000, 9: 0x8000, 10: 0x4000, 11: 0xFF0000,
                             22: record(0x102, {0: text("Hello %d" % n)})}),
            element("IMAG", {0: 0, 1: 0, 9: 0x10000, 10: 0x10000, 22: b"\xFF\xD8\xFF\xE0" + bytes(40 + n)}),
            element("UNIV", {2: record(0x101, {0: 0x8000, 1: 0x8000, 2: 0x1000, 3: 0x2000}), 5: 0x00FF00,
                             3: record(0x105, {2: text("page \"%s\"" % name)}),
                             32: counted_records([record(0x109, {0: 0, 2: 1}), record(0x109, {0: 500, 2: 2})]),
                             33: True}),
        ]
        attrs = {6: text(name), 12: b"".join(elements)}
        if n == 2:
            attrs[14] = 2
        pages.append(element("SIDE", attrs))

    root = {6: text("Fixture"), 9: 800, 10: 600, 11: 4, 14: text("Welcome"), 19: text("Deutsch") + text("English") + b"\0",
            22: 0x30000, 25: record(0x103, {0: 12, 1: text("Liberation Sans")}),
            30: counted_records([record(0x103, {1: text("Embedded Face"), 7: font_file})])}
    if key is not None:
        root[28] = record(0x108, {1: b"\x01\x02\x03", 3: key})
        stored = [encipher(p, key) for p in pages]
    else:
        stored = pages

    def assemble(offsets):
        attrs = dict(root)
        attrs[15] = b"".join(stored)
        attrs[16] = counted_records([
            record(0x104, {0: off, 1: text(name), 4: (2 if i == 2 else 0), 5: len(pages[i])})
            for i, (off, name) in enumerate(zip(offsets, names))])
        return element("APPL", attrs)

    first = assemble([0, 0, 0])
    # Where attribute 15's bytes begin: behind the values of 0..14.
    head = body({k: v for k, v in root.items() if k < 15}, CLASSES["APPL"])
    start = 8 + len(head) + 4
    offsets = []
    for p in pages:
        offsets.append(start)
        start += len(p)
    out = assemble(offsets)
    assert len(out) == len(first)
    return out


def read_body(data, types):
    attrs = {}
    at = 0
    w = 0
    while True:
        (mask,) = struct.unpack_from("<I", data, at)
        at += 4
        for bit in range(31):
            if not mask & (1 << bit):
                continue
            i = w * 32 + bit
            kind = types[i]
            if kind == I:
                (attrs[i],) = struct.unpack_from("<i", data, at)
                at += 4
            elif kind == F:
                attrs[i] = True
            else:
                (n,) = struct.unpack_from("<I", data, at)
                attrs[i] = data[at + 4:at + 4 + n]
                at += 4 + n
        if not mask & 0x80000000:
            return attrs
        w += 1


def describe(tag, attrs):
    types = CLASSES.get(tag, CLASSES["UNIV"])
    parts = []
    for i in sorted(attrs):
        kind = types[i]
        if kind == I:
            parts.append("%d=%d" % (i, attrs[i]))
        elif kind == F:
            parts.append("%d=flag" % i)
        else:
            parts.append("%d=#%d" % (i, len(attrs[i])))
    return "%s %s" % (tag, " ".join(parts))


def elements_of(data):
    out = []
    at = 0
    while at < len(data):
        tag = data[at:at + 4].decode()
        (n,) = struct.unpack_from("<I", data, at + 4)
        out.append((tag, data[at:at + n]))
        at += n
    return out


def records_of(data):
    out = []
    at = 0
    while at < len(data):
        (n,) = struct.unpack_from("<I", data, at)
        out.append((at, data[at + 4:at + 4 + n]))
        at += 4 + n
    return out


def cstr(b):
    return b.split(b"\0")[0].decode()


def listing(path):
    data = open(path, "rb").read()
    root = read_body(data[8:], CLASSES["APPL"])
    print("root " + describe("APPL", {k: v for k, v in root.items() if k not in (15, 30)}))
    key = None
    if 28 in root:
        protection = read_body(root[28], KINDS[0x108])
        if 3 in protection and protection[3][:4] != b"\0\0\0\0":
            key = protection[3][:16]
    for n, (_, entry) in enumerate(records_of(root.get(16, b""))):
        e = read_body(entry, KINDS[0x104])
        print("dir %d offset=%d name=%s flags=%d length=%d" % (n, e[0], cstr(e[1]), e.get(4, 0), e[5]))
        page = data[e[0]:e[0] + e[5]]
        if key is not None:
            page = decipher(page, key)
        attrs = read_body(page[8:], CLASSES["SIDE"])
        print("page " + describe("SIDE", {k: v for k, v in attrs.items() if k != 12}))
        for tag, rec in elements_of(attrs.get(12, b"")):
            print("element " + describe(tag, read_body(rec[8:], CLASSES[tag])))
    if 30 in root:
        # Absolute position of the font bytes: behind attribute 30's count,
        # the record's length and everything before field 7.
        values = read_body(data[8:], CLASSES["APPL"])
        at30 = data.index(values[30], 8) if values[30] else 0
        for off, fontrec in records_of(values[30]):
            f = read_body(fontrec, KINDS[0x103])
            pos = data.index(f[7], at30 + off)
            print("font %s at=%d bytes=%d" % (cstr(f[1]), pos, len(f[7])))


def decipher(data, key):
    whole = len(data) - len(data) % 8
    swapped = swap_words(data[:whole])
    done = subprocess.run(
        ["openssl", "enc", "-d", "-bf-ecb", "-nopad", "-K", key.hex(), "-provider", "legacy", "-provider", "default"],
        input=swapped, capture_output=True, check=True).stdout
    return swap_words(done) + data[whole:]


def main(argv):
    if argv[1] == "write":
        key = None
        if len(argv) > 4 and argv[3] == "--key":
            key = bytes.fromhex(argv[4])
        open(argv[2], "wb").write(fixture(key))
    elif argv[1] == "list":
        listing(argv[2])
    else:
        sys.exit("usage: gvp.py write OUT [--key HEX] | list FILE")


if __name__ == "__main__":
    main(sys.argv)
