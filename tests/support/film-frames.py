"""Matches screenshots of a playing film with the film's own frames.

Arguments: the folder of the shots (N.png, with "N nanoseconds" lines in
"times" and ffmpeg's frames at 160 x 90 in frames/) and the film's rate.
The film's picture inside the shots is where they change from one to the
next (the film moves everywhere); each shot's picture, scaled as the
frames were, is written as N.fitted.png and matched with the nearest
frame by RMSE; "matches" gets "N frame-file" lines for the shots that
match one within 0.05. A shot taken while the program drew a frame over an
older one counts for the new frame when its part above a row matches it
and the rest the older one. Fails (exit 1) when more than a fifth of the
shots match nothing so, or the frames matched do not rise at the rate
within 20 %.
"""
import glob
import os
import sys

import numpy
from PIL import Image

folder, rate = sys.argv[1], float(sys.argv[2])
times = [line.split() for line in open(os.path.join(folder, "times"))]
shots = [numpy.asarray(Image.open(os.path.join(folder, f"{n}.png")).convert("RGB"), dtype=numpy.float32)
         for n, _ in times]
moved = numpy.zeros(shots[0].shape[:2], dtype=numpy.int32)
for a, b in zip(shots, shots[1:]):
    moved += (numpy.abs(a - b).sum(axis=2) > 24).astype(numpy.int32)
# Rows and columns that changed in a good part of the shots.
changing = moved >= max(2, len(shots) // 4)
rows = numpy.where(changing.mean(axis=1) > 0.3)[0]
columns = numpy.where(changing.mean(axis=0) > 0.3)[0]
if len(rows) < 20 or len(columns) < 20:
    print("nothing moves in the shots: the picture stands still")
    sys.exit(1)
top, bottom, left, right = rows[0], rows[-1] + 1, columns[0], columns[-1] + 1

names = sorted(glob.glob(os.path.join(folder, "frames", "*.png")))
frames = numpy.stack([numpy.asarray(Image.open(name).convert("RGB"), dtype=numpy.float32) for name in names]) / 255


def fitted(shot, box):
    t, b, l, r = box
    picture = Image.fromarray(shot[t:b, l:r].astype(numpy.uint8)).resize((160, 90), Image.BOX)
    return picture, numpy.asarray(picture, dtype=numpy.float32) / 255


def best_error(shot, box):
    _, pixels = fitted(shot, box)
    return float(numpy.sqrt(((frames - pixels) ** 2).mean(axis=(1, 2, 3))).min())


# What moves ends a pixel or two off the picture's edges: the edges are
# settled where a few shots match the film best.
samples = shots[:: max(1, len(shots) // 3)][:3]
box = (top, bottom, left, right)
for _ in range(2):
    for side in range(4):
        trials = []
        for step in range(-2, 3):
            trial = list(box)
            limit = shots[0].shape[0] if side < 2 else shots[0].shape[1]
            trial[side] = min(max(trial[side] + step, 0), limit)
            if trial[1] - trial[0] < 20 or trial[3] - trial[2] < 20:
                continue
            trials.append((sum(best_error(shot, trial) for shot in samples), tuple(trial)))
        box = min(trials)[1]
top, bottom, left, right = box
print(f"the film's picture: {right - left} x {bottom - top} at ({left}, {top})")
# For a caller that looks at what lies around the picture.
with open(os.path.join(folder, "box"), "w") as out:
    print(left, top, right, bottom, file=out)
matched = []
with open(os.path.join(folder, "matches"), "w") as out:
    for (n, ns), shot in zip(times, shots):
        picture, pixels = fitted(shot, box)
        picture.save(os.path.join(folder, f"{n}.fitted.png"))
        errors = numpy.sqrt(((frames - pixels) ** 2).mean(axis=(1, 2, 3)))
        best = int(errors.argmin())
        if errors[best] < 0.05:
            matched.append((int(ns) / 1e9, best, float(errors[best])))
            out.write(f"{n} {os.path.basename(names[best])[:-4]}\n")
            continue
        # The program's screen can be shown while the film's window is
        # being drawn: the shot then holds a new frame above some row and
        # an older one below it. It counts for the new frame when both
        # parts match.
        rows = ((frames - pixels) ** 2).mean(axis=(2, 3))
        torn = (float(errors[best]), best)
        for new in range(max(1, best - 4), min(len(names), best + 5)):
            above = numpy.cumsum(rows[new])
            for old in range(max(0, new - 4), new):
                below = numpy.cumsum(rows[old][::-1])[::-1]
                for split in range(1, rows.shape[1]):
                    torn = min(torn, (float(numpy.sqrt((above[split - 1] + below[split]) / rows.shape[1])), new))
        matched.append((int(ns) / 1e9, torn[1], torn[0]))
        if torn[0] < 0.05:
            print(f"  shot {n} shows frame {torn[1]} drawn over part of an older one")
for seconds, frame, error in matched:
    print(f"  at {seconds - matched[0][0]:5.2f} s: frame {frame} (RMSE {error:.3f})")
# A few shots may hold what neither explains (a crossfade at the film's
# end, say).
unmatched = [seconds for seconds, _, error in matched if error >= 0.05]
if len(unmatched) > len(matched) // 5:
    print(f"{len(unmatched)} of {len(matched)} shots match no frame of the film within RMSE 0.05")
    sys.exit(1)
matched = [m for m in matched if m[2] < 0.05]
# The frames shown while the film ran: up to its last frame.
running = [(s, f) for s, f, _ in matched if f < len(names) - 1]
if len(running) < 10:
    print("the film ended before the shots were taken")
    sys.exit(1)
seconds = numpy.array([s for s, _ in running])
shown = numpy.array([f for _, f in running], dtype=numpy.float64)
speed = numpy.polyfit(seconds, shown, 1)[0]
print(f"frames rise at {speed:.1f} a second; the film has {rate:g}")
if abs(speed - rate) > 0.2 * rate:
    sys.exit(1)
