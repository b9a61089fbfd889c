#!/usr/bin/env python3
"""OpenCV's results for the pixel operations the descriptors stand on.

Reads a colour PPM and writes, beside the given output folder: hsv.ppm
(full-range hue), grey.pgm, luv.ppm, linear.ppm and cubic.ppm (resized to
the size given), warp.ppm (the forward affine matrix given, cubic, pixels
outside the source left 0) and dct.txt (the orthonormal DCT of the top-left
8 x 8 grey block, one value a line).
usage: opencv_pixels.py in.ppm outdir width height m0 m1 m2 m3 m4 m5
"""
import sys

import cv2
import numpy as np


def main():
    src = cv2.imread(sys.argv[1], cv2.IMREAD_COLOR)
    out = sys.argv[2]
    width, height = int(sys.argv[3]), int(sys.argv[4])
    m = np.array([float(v) for v in sys.argv[5:11]], dtype=np.float64).reshape(2, 3)
    cv2.imwrite(out + "/hsv.ppm", cv2.cvtColor(src, cv2.COLOR_BGR2HSV_FULL))
    grey = cv2.cvtColor(src, cv2.COLOR_BGR2GRAY)
    cv2.imwrite(out + "/grey.pgm", grey)
    cv2.imwrite(out + "/luv.ppm", cv2.cvtColor(src, cv2.COLOR_BGR2Luv))
    cv2.imwrite(out + "/linear.ppm", cv2.resize(src, (width, height), interpolation=cv2.INTER_LINEAR))
    cv2.imwrite(out + "/cubic.ppm", cv2.resize(src, (width, height), interpolation=cv2.INTER_CUBIC))
    warped = np.zeros_like(src)
    cv2.warpAffine(src, m, (src.shape[1], src.shape[0]), dst=warped, flags=cv2.INTER_CUBIC,
                   borderMode=cv2.BORDER_TRANSPARENT)
    cv2.imwrite(out + "/warp.ppm", warped)
    dct = cv2.dct(grey[0:8, 0:8].astype(np.float32))
    with open(out + "/dct.txt", "w") as f:
        for v in dct.flatten():
            f.write("%.6f\n" % v)


if __name__ == "__main__":
    main()
