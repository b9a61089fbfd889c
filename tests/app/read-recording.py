#!/usr/bin/env python3
"""Compares a recording with the sound that was fed to the capture.

read-recording.py SOURCE.raw RECORDING.raw: both 16-bit little-endian
stereo at 44,100 Hz. Prints four words: the number of runs of exact silence
(both channels 0) over 10 ms after the recording's first 50 ms (each a gap
in the sound), the frame of the source where the longest stretch between
them starts (-1 when it is found nowhere), the peak level in dB of the
difference of that stretch and the source (-200 when they are equal), and
the stretch's length in frames. The source
must hold faint noise throughout, so that its stretches tell apart.
"""

import math
import struct
import sys

RATE = 44100
BLOCK = 441
WINDOW = 2048


def frames(path):
    data = open(path, "rb").read()
    count = len(data) // 4
    values = struct.unpack("<%dh" % (2 * count), data[: 4 * count])
    return list(zip(values[0::2], values[1::2]))


def silences(recording, start):
    """The runs of exact silence longer than 10 ms from `start` on, as
    (first frame, length)."""
    runs = []
    run = 0
    for i in range(start, len(recording) + 1):
        if i < len(recording) and recording[i] == (0, 0):
            run += 1
            continue
        if run > BLOCK:
            runs.append((i - run, run))
        run = 0
    return runs


def envelope(sound):
    return [sum(abs(left) for left, _ in sound[i : i + BLOCK]) for i in range(0, len(sound) - BLOCK, BLOCK)]


def align(source, recording):
    """The offset o at which recording[i] best matches source[i + o]: first
    by the loudness of 10 ms blocks, then frame by frame around it."""
    coarse_source, coarse_recording = envelope(source), envelope(recording)
    if len(coarse_recording) < 10 or len(coarse_source) <= len(coarse_recording):
        return None
    block = min(
        range(len(coarse_source) - len(coarse_recording)),
        key=lambda o: sum(abs(coarse_recording[i] - coarse_source[i + o]) for i in range(0, len(coarse_recording), 3)),
    )
    middle = len(recording) // 3
    window = recording[middle : middle + WINDOW]

    def distance(o):
        return sum(abs(window[i][0] - source[middle + o + i][0]) for i in range(WINDOW))

    candidates = [o for o in range(block * BLOCK - 2 * BLOCK, block * BLOCK + 2 * BLOCK)
                  if o + middle >= 0 and o + middle + WINDOW <= len(source)]
    return min(candidates, key=distance) if candidates else None


def main():
    source = frames(sys.argv[1])
    recording = frames(sys.argv[2])
    first = next((i for i, f in enumerate(recording) if f != (0, 0)), len(recording))
    runs = silences(recording, max(first, RATE // 20))
    # The stretch between gaps that is compared: the longest.
    edges = [first] + [edge for start, length in runs for edge in (start, start + length)] + [len(recording)]
    stretches = [(edges[k], edges[k + 1]) for k in range(0, len(edges) - 1, 2)]
    begin, end = max(stretches, key=lambda s: s[1] - s[0])
    offset = align(source, recording[begin:end])
    if offset is None:
        print(len(runs), -1, 0)
        return
    peak = 0
    for i in range(begin, end):
        j = i - begin + offset
        if j < 0 or j >= len(source):
            continue
        peak = max(peak, abs(recording[i][0] - source[j][0]), abs(recording[i][1] - source[j][1]))
    level = -200 if peak == 0 else 20 * math.log10(peak / 32768)
    print(len(runs), offset, "%.1f" % level, end - begin)


if __name__ == "__main__":
    main()
