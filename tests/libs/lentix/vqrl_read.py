#!/usr/bin/env python3
"""Reads "VQRL" container files on its own and prints, per file, each frame
name and, for each feature object, its name, kind, parameter maps and
matrix. Usage: vqrl_read.py file..."""
import struct
import sys


def length(b, p):
    v = 0
    while True:
        c = b[p]
        p += 1
        v = (v << 7) | (c & 0x7F)
        if not c & 0x80:
            return v, p


def feat_obj(d, out):
    version, kind = struct.unpack(">hh", d[:4])
    n = d[4]
    name = d[5:5 + n].decode()
    t = d[5 + n]
    p = 6 + n + t
    out.append("object %s kind %d" % (name, kind))
    while p < len(d):
        tag = d[p + 1:p + 1 + d[p]]
        if tag == b"Param":
            p += 6
            blocks = d[p]
            p += 1
            for _ in range(blocks):
                a = d[p]
                mtype = d[p + 1:p + 1 + a].decode()
                p += 1 + a
                count = d[p]
                p += 1
                for _ in range(count):
                    k = d[p]
                    key = d[p + 1:p + 1 + k].decode()
                    p += 1 + k
                    v, p = length(d, p)
                    if mtype == "string":
                        out.append("  %s %s=%s" % (mtype, key, d[p:p + v].decode()))
                    else:
                        out.append("  %s %s=%d" % (mtype, key, struct.unpack(">i", d[p:p + 4])[0]))
                    p += v
        elif tag == b"Quant":
            q, n = struct.unpack(">IH", d[p + 6:p + 12])
            r = p + 12
            records = []
            for _ in range(n):
                kind, cols, steps = d[r], struct.unpack(">H", d[r + 9:r + 11])[0], struct.unpack(">H", d[r + 11:r + 13])[0]
                records.append("%d:%d:%d" % (kind, cols, steps))
                r += 14 + (8 if kind == 4 else 0) + (4 * steps if kind == 5 else 0)
            out.append("  quant %d %s" % (n, " ".join(records)))
            p += 6 + q
        elif tag == b"MAT":
            m = d[p + 1:]
            etype = m[4:8]
            rows, cols = struct.unpack(">II", m[12:20])
            fmt = {b"flt\0": ">%df", b"uchr": ">%dB", b"uint": ">%dI"}[etype]
            values = struct.unpack(fmt % (rows * cols), m[20:])
            out.append("  matrix %s %dx%d %s" % (etype.rstrip(b"\0").decode(), rows, cols,
                                                 " ".join("%.9g" % v for v in values)))
            p = len(d)
        else:
            raise ValueError("sub tag")


def read(path):
    b = open(path, "rb").read()
    assert b[:4] == b"VQRL" and struct.unpack(">I", b[4:8])[0] in (5, 64)
    l1, p = length(b, 8)
    l2, p = length(b, p)
    p += l2
    assert b[p:p + 4] == b"META"
    f, p = length(b, p + 4)
    end = p + f
    out = []
    while p < end:
        n = b[p]
        name = b[p + 1:p + 1 + n].decode()
        d, p = length(b, p + 1 + n)
        data = b[p:p + d]
        p += d
        out.append("frame " + name)
        if name == "FeatObj":
            feat_obj(data, out)
    return out


for path in sys.argv[1:]:
    print(path)
    for line in read(path):
        print(line)
