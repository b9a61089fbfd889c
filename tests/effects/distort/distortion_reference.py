#!/usr/bin/env python3
"""Distortion maps from their formulas, and remapping through OpenCV.

Usage:
  distortion_reference.py maps KIND WIDTH HEIGHT STRENGTH OUTX OUTY [FACTOR]
      KIND: whirlpool, fisheye, bonus (FACTOR: the distortion speed) or
      plane (width factor 1, scale 150). Writes two float32 maps, rows of
      WIDTH values, evaluated on the builders' grid and filled in linearly.
  distortion_reference.py remap IN OUT WIDTH HEIGHT XMAP YMAP KEEP
      Remaps the 24-bit rows IN (stride a multiple of 4) with cv2.remap,
      bilinear; destination pixels whose map entry lies outside the source
      keep their value, or become black when KEEP is "clear".
"""
import math
import sys

import cv2
import numpy as np


def formula(kind, w, h, p, factor):
    cx, cy = w / 2.0, h / 2.0
    if kind == "whirlpool":
        a, r = p * 0.000383484, min(cx, cy)

        def f(x, y):
            dx, dy = x - cx, y - cy
            t = math.hypot(dx, dy) / r
            if t >= 1:
                return x, y
            phi = a * (t - 1) ** 2
            return cx + dx * math.cos(phi) - dy * math.sin(phi), cy + dy * math.cos(phi) + dx * math.sin(phi)

        return f, (10, 10), True
    if kind == "fisheye":
        big_r = 0.0 if p == 0 else ((w * w + h * h) * 0.25 + 1) * (99.0 / (p * p) + 1)

        def raw(x, y):
            dx, dy = x - cx, y - cy
            d2 = dx * dx + dy * dy
            e = -2 * math.sqrt(d2 / (big_r - d2)) if big_r >= 1 else 0.0
            return x - e * dx, y - e * dy

        s = cx / (cx - raw(0, 0)[0])

        def f(x, y):
            sx, sy = raw(x, y)
            return cx + (sx - cx) * s, cy + (sy - cy) * s

        return f, (10, 10), True
    if kind == "bonus":

        def f(x, y):
            dx, dy = x - cx, y - cy
            g = factor - (dx * dx + dy * dy) * factor / (p * p)
            return x + g * dx, y + g * dy

        return f, (10, 10), True
    if kind == "plane":
        d = h * p * 0.004166667

        def f(x, y):
            if y >= d - 4:
                return -1.0, -1.0
            return (2 * d * x - y * w) / (2 * (d - y)), y * 150.0 / (d - y)

        return f, (10, 2), False
    raise SystemExit("unknown kind " + kind)


def positions(length, step):
    out = sorted({min(p, length - 1) for p in range(0, length + step - 1, step)} | {length - 1})
    return out


def build(kind, w, h, p, factor):
    f, (sx, sy), clamp = formula(kind, w, h, p, factor)
    cols, rows = positions(w, sx), positions(h, sy)
    samples = {}
    for y in rows:
        for x in cols:
            u, v = f(float(x), float(y))
            if clamp:
                u, v = min(max(u, 0.0), w - 1.0), min(max(v, 0.0), h - 1.0)
            samples[(x, y)] = (u, v)
    mx = np.zeros((h, w)), np.zeros((h, w))
    for y0 in range(0, h, sy):
        last = y0 + sy > h - 1
        vspan = (h - 1) % sy if last else sy
        for i in range(min(sy, h - y0)):
            for x0 in range(0, w, sx):
                n = min(sx, w - x0)
                hspan = (w - 1) % sx if x0 + sx > w - 1 else sx

                def at(x):
                    top = np.array(samples[(x, y0)])
                    if i == 0:
                        return top
                    return top + i * (np.array(samples[(x, y0 + vspan)]) - top) / vspan

                left, right = at(x0), at(x0 + hspan)
                for j in range(n):
                    value = left + j * (right - left) / n
                    mx[0][y0 + i, x0 + j], mx[1][y0 + i, x0 + j] = value
    return mx


def main():
    if sys.argv[1] == "maps":
        kind, w, h, p = sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
        factor = float(sys.argv[8]) if len(sys.argv) > 8 else 0.0
        xs, ys = build(kind, w, h, p, factor)
        xs.astype(np.float32).tofile(sys.argv[6])
        ys.astype(np.float32).tofile(sys.argv[7])
        return
    src, dst, w, h = sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
    stride = (3 * w + 3) & ~3
    rows = np.fromfile(src, dtype=np.uint8).reshape(h, stride)
    pixels = np.ascontiguousarray(rows[:, : 3 * w].reshape(h, w, 3))
    xs = np.fromfile(sys.argv[6], dtype=np.float32).reshape(h, w)
    ys = np.fromfile(sys.argv[7], dtype=np.float32).reshape(h, w)
    out = cv2.remap(pixels, xs, ys, cv2.INTER_LINEAR, borderMode=cv2.BORDER_REPLICATE)
    slack = 1e-4
    outside = (xs < -slack) | (ys < -slack) | (xs > w - 1 + slack) | (ys > h - 1 + slack)
    out[outside] = 0 if sys.argv[8] == "clear" else pixels[outside]
    result = rows.copy()
    result[:, : 3 * w] = out.reshape(h, 3 * w)
    result.tofile(dst)


if __name__ == "__main__":
    main()
