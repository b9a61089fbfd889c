#!/usr/bin/env python3
"""Applies automatic levels to raw 24-bit rows with OpenCV's LUT.

Usage: levels_lut.py IN OUT WIDTH HEIGHT MODE LOW HIGH [LOW HIGH LOW HIGH]
IN holds the DIB rows (stride a multiple of 4). MODE "channels" takes a
black and white point for blue, green and red; "luma" one pair for every
byte. The tables follow the levels formula: 0 below black, 255 from white
on, 255 * (i - black) // (white - black) between; the identity when the
pair covers 0..255 or is inverted.
"""
import sys

import cv2
import numpy as np


def levels(low, high):
    if (low <= 0 and high >= 255) or low >= high:
        return np.arange(256, dtype=np.uint8)
    i = np.arange(256)
    table = np.where(i < low, 0, np.where(i >= high, 255, 255 * (i - low) // (high - low)))
    return table.astype(np.uint8)


def main():
    src, dst, width, height, mode = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
    points = [int(v) for v in sys.argv[6:]]
    stride = (3 * width + 3) & ~3
    rows = np.fromfile(src, dtype=np.uint8).reshape(height, stride)
    pixels = np.ascontiguousarray(rows[:, : 3 * width].reshape(height, width, 3))
    if mode == "channels":
        channels = [cv2.LUT(pixels[:, :, c], levels(points[2 * c], points[2 * c + 1])) for c in range(3)]
        result = cv2.merge(channels)
    else:
        result = cv2.LUT(pixels, levels(points[0], points[1]))
    rows[:, : 3 * width] = result.reshape(height, 3 * width)
    rows.tofile(dst)


if __name__ == "__main__":
    main()
