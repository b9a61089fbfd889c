#!/usr/bin/env python3
"""Lists the chunks of a playlist or album file and the fields of every
"QZFI" record in its LIST "RVFI", read with struct as the file format
gives them: tempo (double at 992), in and out markers and the length in
samples (64-bit at 1304, 1312 and 1320), the display text (260 bytes at
584)."""
import struct
import sys


def walk(data, start, end, depth, out):
    pos = start
    while pos + 8 <= end:
        cid = data[pos:pos + 4].decode('latin-1')
        (size,) = struct.unpack_from('<I', data, pos + 4)
        body = pos + 8
        if cid in ('RIFF', 'LIST'):
            kind = data[body:body + 4].decode('latin-1')
            out.append('  ' * depth + cid + ' ' + kind)
            walk(data, body + 4, min(body + size, end), depth + 1, out)
        else:
            out.append('  ' * depth + cid + ' ' + str(size))
            if cid == 'QZFI' and depth == 2 and size >= 1328:
                tempo, = struct.unpack_from('<d', data, body + 992)
                marks = struct.unpack_from('<qqq', data, body + 1304)
                text = data[body + 584:body + 844].split(b'\0', 1)[0].decode('utf-8')
                out.append('  ' * depth + '  tempo=%.1f in=%d out=%d length=%d text=%s' % ((tempo,) + marks + (text,)))
        pos = body + size + (size & 1)


def main():
    data = open(sys.argv[1], 'rb').read()
    out = []
    walk(data, 0, len(data), 0, out)
    print('\n'.join(out))


if __name__ == '__main__':
    main()
