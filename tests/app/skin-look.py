#!/usr/bin/python3
"""Checks screenshots of the program for the classic system look.

Usage: skin-look.py grey SHOT.png LEFT TOP WIDTH HEIGHT
         the largest connected region, inside the rectangle, of one of the
         platform's classic face colours; fails above 200 pixels.
       skin-look.py face SHOT.png NAME LEFT TOP WIDTH HEIGHT [NAME LEFT ...]
         each button's face, sampled in a strip along its left end where no
         symbol or text lies; fails when a face is one flat colour.
"""
import subprocess
import sys
from collections import deque

import numpy as np

CLASSIC = [(212, 208, 200), (192, 192, 192), (240, 240, 240)]
LIMIT = 200


def load(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True).stdout
    w, h = (int(v) for v in size.split())
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype=np.uint8).reshape(h, w, 3)


def crop(pixels, left, top, width, height):
    h, w, _ = pixels.shape
    l, t = max(0, left), max(0, top)
    r, b = min(w, left + width), min(h, top + height)
    return pixels[t:b, l:r]


def largest_region(mask):
    """Size of the largest 4-connected region of True pixels."""
    seen = np.zeros_like(mask)
    best = 0
    h, w = mask.shape
    for y, x in zip(*np.nonzero(mask)):
        if seen[y, x]:
            continue
        seen[y, x] = True
        queue, count = deque([(y, x)]), 0
        while queue:
            cy, cx = queue.popleft()
            count += 1
            for ny, nx in ((cy - 1, cx), (cy + 1, cx), (cy, cx - 1), (cy, cx + 1)):
                if 0 <= ny < h and 0 <= nx < w and mask[ny, nx] and not seen[ny, nx]:
                    seen[ny, nx] = True
                    queue.append((ny, nx))
        best = max(best, count)
    return best


def grey(path, left, top, width, height):
    area = crop(load(path), left, top, width, height)
    worst = 0
    for colour in CLASSIC:
        mask = np.all(area == np.array(colour, dtype=np.uint8), axis=2)
        size = largest_region(mask)
        if size > worst:
            worst, which = size, colour
    if worst > LIMIT:
        print("%s: a region of the classic grey %s of %d pixels" % (path, which, worst))
        return 1
    print("%s: no classic grey region above %d pixels (largest %d)" % (path, LIMIT, worst))
    return 0


def faces(path, rest):
    pixels = load(path)
    failed = 0
    for i in range(0, len(rest), 5):
        name = rest[i]
        left, top, width, height = (int(v) for v in rest[i + 1:i + 5])
        # Three pixels in from the frame, two wide: the face before any
        # symbol or label.
        strip = crop(pixels, left + 3, top + 3, 2, height - 6)
        colours = len({tuple(p) for p in strip.reshape(-1, 3)})
        if colours <= 1:
            print("%s: the face of %s is one flat colour" % (path, name))
            failed = 1
        else:
            print("%s: the face of %s has %d colours" % (path, name, colours))
    return failed


if __name__ == "__main__":
    kind, shot = sys.argv[1], sys.argv[2]
    if kind == "grey":
        sys.exit(grey(shot, *(int(v) for v in sys.argv[3:7])))
    sys.exit(faces(shot, sys.argv[3:]))
