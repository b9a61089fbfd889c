#!/usr/bin/env python3
"""Independent references for the slideshow crossfades, written from their
formulas with numpy.

Frames are raw 24-bit pixel areas (rows padded to a multiple of 4 bytes,
padding included in the blends that treat the area as one run of bytes);
maps are raw 8-bit, width bytes a row, in the same row order.

  crossfade_reference.py KIND TARGET OTHER MAP OUT W H PROGRESS [SETTINGS...]
      KIND fade | blackcut | alphacut BORDER | alphasmooth LOW HIGH SRCEND
      DSTSTART BORDER. MAP is ignored by fade and blackcut.
"""

import sys

import numpy as np


def stage_table(p):
    step = 2 * p - 1 if p <= 128 else 512 - 2 * p
    step = max(step, 0)
    stage = 0 if p <= 128 else 2 * p - 257
    acc, mark = step, 256
    table = np.zeros(256, dtype=np.int64)
    for i in range(255, -1, -1):
        if acc >= mark:
            stage += 1
            mark += 256
        table[i] = stage & 0xFF
        acc += step
    return table


def pixels(area, w, h):
    stride = (w * 3 + 3) & ~3
    return area.reshape(h, stride)[:, : w * 3].reshape(h, w, 3)


def main():
    kind = sys.argv[1]
    target = np.fromfile(sys.argv[2], dtype=np.uint8).astype(np.int64)
    other = np.fromfile(sys.argv[3], dtype=np.uint8).astype(np.int64)
    w, h, p = int(sys.argv[6]), int(sys.argv[7]), int(sys.argv[8])
    settings = [int(v) for v in sys.argv[9:]]
    if kind == "fade":
        out = (target * p) // 256 + (other * (255 - p)) // 256
    elif kind == "blackcut":
        if p >= 128:
            out = (target * (2 * p - 256) + 128) // 256
        else:
            out = (other * (255 - 2 * p) + 128) // 256
    else:
        amap = np.fromfile(sys.argv[4], dtype=np.uint8).astype(np.int64).reshape(h, w)
        out = target.copy()
        t = pixels(target, w, h)
        o = pixels(other, w, h)
        a = amap[:, :, None]
        if kind == "alphacut":
            border = settings[0]
            result = np.where(a <= p - border, t, np.where(a > p + border, o, 0))
        else:
            low, high, src_end, dst_start, border = settings
            g_out = 16711680 // (src_end - low)
            g_in = 16711680 // (high - dst_start)
            st = stage_table(p)[a]
            w_out = np.where(st < src_end, 255 - ((st - low) * g_out) // 65536, 0)
            w_in = np.where(st > dst_start, ((st - dst_start) * g_in) // 65536, 0)
            blend = ((w_out * o + w_in * t) // 256) & 0xFF
            result = np.where(st <= low, o, np.where(st >= high, t, blend))
            if border > 0:
                result = np.where((a > p - border) & (a < p + border), 0, result)
        stride = (w * 3 + 3) & ~3
        out.reshape(h, stride)[:, : w * 3] = result.reshape(h, w * 3)
    out.astype(np.uint8).tofile(sys.argv[5])


if __name__ == "__main__":
    main()
