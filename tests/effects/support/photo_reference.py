#!/usr/bin/env python3
"""Independent references for the photo effects, written from their formulas.

Frames are raw 24-bit rows as the effects hold them (blue, green, red; rows
padded to a multiple of 4 bytes); padding bytes are copied unchanged.

  photo_reference.py tone IN OUT W H KIND A B C
      KIND linear | gamma | contrast | selective: the tone table of that kind
      applied to every pixel byte.
  photo_reference.py filter IN OUT W H SIDE K0 K1 ...
      OpenCV's filter2D with the SIDE x SIDE kernel, edges repeating the
      nearest pixel.
  photo_reference.py hsv IN OUT W H HUE SATURATION BRIGHTNESS COLOURISE
      hue, saturation and brightness per pixel in integer arithmetic.
  photo_reference.py bake PHOTO OUT GAMMA PALETTE
      ImageMagick's decode of PHOTO (bottom-up rows as the program holds
      them), mapped through the 768-entry palette of the BMP file PALETTE
      by the weighted index (231 r + 450 g + 87 b) >> 8, then through the
      gamma table of strength GAMMA.
"""

import math
import subprocess
import sys

import numpy as np


def trunc(v):
    return int(math.trunc(v))


def clamp_byte(v):
    return max(0, min(255, trunc(v)))


def linear(a):
    k = 1 + a / 32768.0
    return [clamp_byte(i * k if k <= 1 else i * (2 - k) + (k - 1) * 256) for i in range(256)]


def gamma(a):
    k = 1 + a / 40960.0
    return [clamp_byte(i * ((255 * k - 128) / 127 + i * (1 - k) / 127)) for i in range(256)]


BINOMIAL = [[1], [1, 1], [1, 2, 1], [1, 3, 3, 1], [1, 4, 6, 4, 1], [1, 5, 10, 10, 5, 1]]


def bezier(points, t):
    n = len(points) - 1
    x = y = 0.0
    for j, (px, py) in enumerate(points):
        w = BINOMIAL[n][j] * t ** j * (1 - t) ** (n - j)
        x += w * px
        y += w * py
    return x, y


def sample(points):
    """The curve's value at every level, walking t in steps of 1/256."""
    dt = 1.0 / 256
    t = 0.0
    prev = (0.0, 0.0)
    out = []
    for i in range(256):
        nt = t + dt if prev[0] < i else t
        p = bezier(points, nt)
        steps = 0
        while trunc(p[0]) < i and steps < 100000:
            nt += dt
            p = bezier(points, nt)
            steps += 1
        if trunc(p[0]) > i and p[0] != prev[0]:
            out.append(prev[1] + (i - prev[0]) / (p[0] - prev[0]) * (p[1] - prev[1]))
            continue
        prev = p
        t = nt
        out.append(p[1])
    return out


def contrast(a):
    s = 255.0 * a / 32768
    if a > 0:
        points = [(0, 0), (s, 0), (255 - s, 255), (255, 255)]
    else:
        points = [(0, 0), (0, -s), (255, 255), (255, 255)]
    return [clamp_byte(v) for v in sample(points)]


def selective(a, b, c):
    if a == 0:
        return list(range(256))
    d = trunc(255 * a / 32768)
    peak, e = b + d, 0
    if peak > 255:
        e, peak = peak - 255, 255
    if peak < 0:
        e, peak = -peak, 0
    g = c / 128.0 * (abs(d) + e)
    p = [[0, 0], [b - g, b - g], [b, peak], [b + g, b + g], [255, 255]]
    if b - g < 0:
        if a > 0:
            p[0] = [0, e]
            p[1] = [0, e]
        else:
            p[1] = [0, 0]
    if b + g > 255:
        p[3][0] = 255
        if a < 0:
            p[3] = [255, 255 - e]
            p[4] = [255, 255 - e]
        else:
            p[3][1] = 255
    return [clamp_byte(v) for v in sample([tuple(q) for q in p])]


def read_frame(path, w, h):
    stride = (3 * w + 3) & ~3
    raw = np.fromfile(path, dtype=np.uint8)
    assert raw.size == stride * h, "frame size"
    return raw.reshape(h, stride), stride


def pixels(rows, w):
    return rows[:, : 3 * w].reshape(rows.shape[0], w, 3)


def hsv(frame, hue, sat, bright, colourise):
    hue_deg = (hue * 360) >> 16
    offset = bright >> 7
    table = []
    for i in range(256):
        if sat <= 0:
            table.append(max(0, min(255, trunc((sat / 32768 + 1) * i))))
        else:
            r = 256 - sat * 216 / 32768
            table.append(255 if i >= trunc(r) else max(0, min(255, trunc(i * 255 / r))))
    out = frame.copy()
    h, w, _ = frame.shape
    for y in range(h):
        for x in range(w):
            B, G, R = (int(v) for v in frame[y, x])
            mx, mn = max(R, G, B), min(R, G, B)
            diff = mx - mn
            if diff == 0:
                hh, si = 0, 0
            else:
                e = 60 * (mx - B) + 180 * diff + diff // 2
                f = 60 * (mx - G) + 180 * diff + diff // 2
                g = 60 * (mx - R) + 180 * diff + diff // 2
                if R == mx:
                    hh = e // diff - f // diff
                elif G == mx:
                    hh = g // diff - e // diff + 120
                else:
                    hh = f // diff - g // diff + 240
                si = (256 * diff - 1) // mx
            V = max(0, min(255, mx + offset))
            S = table[si]
            H = hue_deg if colourise else math.fmod(hh + hue_deg, 360)
            H = int(H)
            if H < 0:
                H = 359 - (359 - H) % 360
            if S == 0:
                out[y, x] = (mx, mx, mx)
                continue
            k = H % 60
            p = ((256 - S) * V + 128) >> 8
            q = (((15360 - k * S) * V + 30) // 60) >> 8
            t = (((15360 - (60 - k) * S) * V + 30) // 60) >> 8
            rgb = [(V, t, p), (q, V, p), (p, V, t), (p, q, V), (t, p, V), (V, p, q)][H // 60]
            out[y, x] = (rgb[2], rgb[1], rgb[0])
    return out


def decode(photo):
    """ImageMagick's decode: width, height and bottom-up BGR rows."""
    size = subprocess.run(["convert", photo, "-format", "%w %h", "info:"], check=True, capture_output=True, text=True)
    w, h = (int(v) for v in size.stdout.split())
    raw = subprocess.run(["convert", photo, "-depth", "8", "bgr:-"], check=True, capture_output=True).stdout
    img = np.frombuffer(raw, dtype=np.uint8).reshape(h, w, 3)[::-1]
    return w, h, img


def palette(path):
    data = open(path, "rb").read()
    offset = int.from_bytes(data[10:14], "little")
    pixels = data[offset: offset + 768 * 3]
    # Pixel k holds the colour of brightness index 767 - k.
    return [tuple(pixels[(767 - i) * 3: (767 - i) * 3 + 3]) for i in range(768)]


def main(argv):
    mode = argv[1]
    if mode == "bake":
        photo, out, strength, pal = argv[2], argv[3], int(argv[4]), argv[5]
        w, h, img = decode(photo)
        # The palette is a load-time edit of the picture; the tone edits are
        # baked over it.
        # The sepia entry weights the channels: (231 R + 450 G + 87 B) >> 8.
        colours = np.array(palette(pal), dtype=np.uint8)
        i = img.astype(np.int32)
        img = colours[(231 * i[:, :, 2] + 450 * i[:, :, 1] + 87 * i[:, :, 0]) >> 8]
        img = np.array(gamma(strength), dtype=np.uint8)[img]
        stride = (3 * w + 3) & ~3
        rows = np.zeros((h, stride), dtype=np.uint8)
        rows[:, : 3 * w] = img.reshape(h, 3 * w)
        rows.tofile(out)
        return 0
    src, out, w, h = argv[2], argv[3], int(argv[4]), int(argv[5])
    rows, stride = read_frame(src, w, h)
    frame = pixels(rows, w)
    if mode == "tone":
        kind, a, b, c = argv[6], int(argv[7]), int(argv[8]), int(argv[9])
        table = {"linear": lambda: linear(a), "gamma": lambda: gamma(a), "contrast": lambda: contrast(a),
                 "selective": lambda: selective(a, b, c)}[kind]()
        result = np.array(table, dtype=np.uint8)[frame]
    elif mode == "filter":
        import cv2

        side = int(argv[6])
        kernel = np.array([float(v) for v in argv[7:]], dtype=np.float64).reshape(side, side)
        result = cv2.filter2D(np.ascontiguousarray(frame), -1, kernel, borderType=cv2.BORDER_REPLICATE)
    elif mode == "hsv":
        result = hsv(frame, int(argv[6]), int(argv[7]), int(argv[8]), int(argv[9]))
    else:
        raise SystemExit("unknown mode " + mode)
    rows = rows.copy()
    rows[:, : 3 * w] = result.reshape(h, 3 * w)
    rows.tofile(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
