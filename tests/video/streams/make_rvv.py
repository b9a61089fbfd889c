#!/usr/bin/env python3
"""Writes a ".rvv" motion-JPEG video from JPEG files, for the tests.

Layout: a chunk "RVRIFF64" (24-byte header: id, 64-bit size, form type
"RVJVID64") holding a header chunk "RVJVHD64" (64 bytes), a frame table
"RVJVFT64" of N + 1 absolute 64-bit offsets and one chunk "RVJVVF64" per
frame; plain chunks have a 16-byte header (id, 64-bit size). All numbers are
little-endian.

Options change the file for the refusal tests:
  --repeat I        frame I has no data of its own (its entry equals the next)
  --table-mode M    the header's table mode (16: no table is read)
  --forge KIND      past-end: the last entry lies behind the file's end
                    decreasing: entry 2 lies before entry 1
                    huge-count: the header claims 2**62 frames
                    big-chunk: the header's largest chunk is too small
"""

import argparse
import struct
import sys


def chunk(ident, data):
    return ident + struct.pack("<Q", len(data)) + data


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--fps", type=float, default=25.0)
    parser.add_argument("--width", type=int, required=True)
    parser.add_argument("--height", type=int, required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--repeat", type=int, action="append", default=[])
    parser.add_argument("--table-mode", type=int, default=0)
    parser.add_argument("--forge", default="")
    parser.add_argument("jpegs", nargs="+")
    args = parser.parse_args()

    pictures = []
    for name in args.jpegs:
        with open(name, "rb") as f:
            pictures.append(f.read())
    count = len(pictures)
    frames = [b"" if i in args.repeat else chunk(b"RVJVVF64", p) for i, p in enumerate(pictures)]
    largest = max(len(f) for f in frames)

    header_chunk_size = 16 + 64
    table_chunk_size = 16 + (count + 1) * 8
    first_frame = 24 + header_chunk_size + table_chunk_size
    table = []
    at = first_frame
    for f in frames:
        table.append(at)
        at += len(f)
    table.append(at)

    claimed = count
    if args.forge == "past-end":
        table[-1] += 1000
    elif args.forge == "decreasing":
        table[2] = table[1] - 1
    elif args.forge == "huge-count":
        claimed = 2 ** 62
    elif args.forge == "big-chunk":
        largest = 32
    elif args.forge:
        sys.exit("unknown forge " + args.forge)

    header = bytearray(64)
    struct.pack_into("<Q", header, 8, args.table_mode)
    struct.pack_into("<Q", header, 16, claimed)
    struct.pack_into("<I", header, 24, largest)
    struct.pack_into("<d", header, 40, args.fps)
    struct.pack_into("<i", header, 48, args.width)
    struct.pack_into("<i", header, 52, args.height)

    body = b"RVJVID64" + chunk(b"RVJVHD64", bytes(header))
    body += chunk(b"RVJVFT64", b"".join(struct.pack("<Q", t) for t in table))
    body += b"".join(frames)
    with open(args.out, "wb") as f:
        f.write(b"RVRIFF64" + struct.pack("<Q", len(body) - 8) + body)


if __name__ == "__main__":
    main()
