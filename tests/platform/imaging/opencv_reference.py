#!/usr/bin/python3
"""OpenCV's result for one image operation, the reference of the image
function tests.

Usage: opencv_reference.py OP INPUT WIDTH HEIGHT CHANNELS OUTPUT [ARG...]
INPUT and OUTPUT hold packed 8-bit rows (OUTPUT has the input's size unless
the operation says otherwise). Borders repeat the edge pixel; geometric
operations leave pixels whose source lies outside the picture as they were
(the output starts as a copy of the file named by the last argument when
given, else as zeros).
"""
import sys

import cv2
import numpy as np


def main():
    op, path, width, height, channels, out_path, *args = sys.argv[1:]
    width, height, channels = int(width), int(height), int(channels)
    image = np.fromfile(path, dtype=np.uint8).reshape(height, width, channels)
    replicate = cv2.BORDER_REPLICATE
    if op == "blur":
        cols, rows, ax, ay = map(int, args)
        result = cv2.blur(image, (cols, rows), anchor=(ax, ay), borderType=replicate)
    elif op == "filter":
        # kernel columns, rows, anchor x, y, right shift, then the values
        cols, rows, ax, ay, shift = map(int, args[:5])
        kernel = np.array(list(map(float, args[5:])), dtype=np.float32).reshape(rows, cols) / (1 << shift)
        result = cv2.filter2D(image, -1, kernel, anchor=(ax, ay), borderType=replicate)
    elif op == "gaussian":
        size = int(args[0])
        result = cv2.GaussianBlur(image, (size, size), 0, borderType=replicate)
    elif op == "sobel":
        dx, dy = map(int, args)
        result = cv2.Sobel(image, cv2.CV_8U, dx, dy, ksize=3, borderType=replicate)
    elif op == "magnitude":
        gx = cv2.Sobel(image, cv2.CV_32F, 1, 0, ksize=3, borderType=replicate)
        gy = cv2.Sobel(image, cv2.CV_32F, 0, 1, ksize=3, borderType=replicate)
        result = np.clip(np.sqrt(gx * gx + gy * gy), 0, 255).astype(np.uint8)
    elif op in ("erode", "dilate"):
        iterations = int(args[0])
        morph = cv2.erode if op == "erode" else cv2.dilate
        result = morph(image, np.ones((3, 3), np.uint8), iterations=iterations, borderType=replicate)
    elif op == "resize":
        out_w, out_h = int(args[0]), int(args[1])
        modes = {"nn": cv2.INTER_NEAREST, "linear": cv2.INTER_LINEAR, "cubic": cv2.INTER_CUBIC,
                 "super": cv2.INTER_AREA}
        result = cv2.resize(image, (out_w, out_h), interpolation=modes[args[2]])
    elif op == "warp":
        # a b c d e f: destination = (a x + b y + c, d x + e y + f) of the source
        matrix = np.array(list(map(float, args[:6])), dtype=np.float64).reshape(2, 3)
        result = np.zeros_like(image)
        cv2.warpAffine(image, matrix, (width, height), dst=result, flags=cv2.INTER_LINEAR,
                       borderMode=cv2.BORDER_TRANSPARENT)
    elif op == "remap":
        maps = np.fromfile(args[0], dtype=np.float32).reshape(2, height, width)
        result = np.zeros_like(image)
        cv2.remap(image, maps[0], maps[1], cv2.INTER_LINEAR, dst=result, borderMode=cv2.BORDER_TRANSPARENT)
    elif op == "bgr2hls":
        result = cv2.cvtColor(image, cv2.COLOR_BGR2HLS)
    elif op == "hls2bgr":
        result = cv2.cvtColor(image, cv2.COLOR_HLS2BGR)
    else:
        sys.exit("unknown operation " + op)
    np.ascontiguousarray(result, dtype=np.uint8).tofile(out_path)


if __name__ == "__main__":
    main()
