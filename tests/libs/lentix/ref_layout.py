#!/usr/bin/env python3
"""Independent reference for the colour layout of an 8 x 8 RGB gradient.

Builds the gradient the test builds, takes its 192 interleaved values as
three runs of 64, and gives each run's orthonormal 8 x 8 DCT in easysort
order scaled by 1/255 (the photo system's adapter settings), one value a
line. Written against numpy alone, not against the library's code.
"""
import numpy as np


def gradient():
    values = []
    for y in range(8):
        for x in range(8):
            values += [30 * x + 5, 28 * y + 10, (x * y * 3 + 7 * x) % 256]
    return np.array(values, dtype=np.float64)


def dct_matrix(n=8):
    k = np.arange(n)[:, None]
    i = np.arange(n)[None, :]
    m = np.cos((2 * i + 1) * k * np.pi / (2 * n)) * np.sqrt(2.0 / n)
    m[0, :] = np.sqrt(1.0 / n)
    return m


def easysort(n=8):
    order = [(j, j) for j in range(n)]
    for j in range(n):
        for l in range(j + 1, n):
            order += [(l, j), (j, l)]
    return order


def main():
    d = dct_matrix()
    values = gradient()
    for c in range(3):
        block = values[64 * c:64 * c + 64].reshape(8, 8)
        coefficients = d @ block @ d.T
        for r, col in easysort():
            print("%.7f" % (coefficients[r, col] * np.float32(0.003921569)))


if __name__ == "__main__":
    main()
