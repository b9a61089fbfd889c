#!/usr/bin/python3
"""OpenCV's result for one pixel operation, the reference of the image
primitive tests.

Usage: primitives_reference.py OP INPUT WIDTH HEIGHT CHANNELS OUTPUT [ARG...]
INPUT holds packed 8-bit rows. OUTPUT receives packed rows: 8-bit for the
conversions, resizes and the dilation, 64-bit floats for the integrals and
the window deviations.
"""
import sys

import cv2
import numpy as np


def main():
    op, path, width, height, channels, out_path, *args = sys.argv[1:]
    width, height, channels = int(width), int(height), int(channels)
    image = np.fromfile(path, dtype=np.uint8).reshape(height, width, channels)
    if channels == 1:
        image = image[:, :, 0]
    if op == "grey":
        result = cv2.cvtColor(image, cv2.COLOR_RGB2GRAY)
    elif op == "yuv":
        result = cv2.cvtColor(image, cv2.COLOR_RGB2YUV)
    elif op in ("lanczos", "linear"):
        factor_x, factor_y = float(args[0]), float(args[1])
        mode = cv2.INTER_LANCZOS4 if op == "lanczos" else cv2.INTER_LINEAR
        result = cv2.resize(image, None, fx=factor_x, fy=factor_y, interpolation=mode)
    elif op == "integral":
        sums, squares = cv2.integral2(image, sdepth=cv2.CV_64F, sqdepth=cv2.CV_64F)
        result = np.concatenate([sums.ravel(), squares.ravel()])
    elif op == "stddev":
        x, y, w, h, cols, rows = map(int, args)
        pixels = image.astype(np.float64)
        out = np.zeros((rows, cols))
        for py in range(rows):
            for px in range(cols):
                _, dev = cv2.meanStdDev(pixels[py + y:py + y + h, px + x:px + x + w])
                out[py, px] = dev[0, 0]
        result = out
    elif op == "dilate":
        result = cv2.dilate(image, np.ones((3, 3), np.uint8))
    else:
        raise SystemExit("unknown operation " + op)
    np.ascontiguousarray(result).tofile(out_path)


if __name__ == "__main__":
    main()
