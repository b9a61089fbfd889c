#!/usr/bin/env python3
"""Compares a recording with the sound that was fed to the capture.

read-recording.py SOURCE.raw RECORDING.raw: both 16-bit little-endian
stereo at 44,100 Hz. Prints four words: the number of breaks after the
recording's first 50 ms, each a gap in the sound (a run of exact silence
over 10 ms, where the capture ran dry, or a jump on to a later place of the
source, where the oldest audio was dropped); the length in frames of the
longest piece that follows the source within -60 dB; the per cent of the
recording's sound (its frames past the first sound, silences left out)
that such pieces of at least 10 ms cover; and the frame of the source
where the longest piece starts (-1 when none is found). The source must
hold faint noise throughout, so that its stretches tell apart.
"""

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


# A frame follows the source while both channels differ from it by no more
# than this (-60 dB of full scale).
TOLERANCE = 32
# A piece is looked for in this much of the recording at a time.
CHUNK = RATE // 2


def follows(recording, source, i, offset):
    j = i + offset
    return 0 <= j < len(source) and all(abs(recording[i][c] - source[j][c]) <= TOLERANCE for c in (0, 1))


def pieces(source, recording, begin, end):
    """The pieces of recording[begin:end] that each follow the source at an
    offset of their own, as (first frame, end, offset)."""
    found = []
    at = begin
    while end - at >= 10 * BLOCK:
        part = recording[at : min(end, at + CHUNK)]
        offset = align(source, part)
        if offset is None:
            break
        offset -= at
        # The piece runs from where the chunk follows the source (a jump
        # may lie inside the chunk's first frames) to its first frame that
        # does not.
        first = at
        while first < end and not follows(recording, source, first, offset):
            first += 1
        last = first
        while last < end and follows(recording, source, last, offset):
            last += 1
        if last - first >= BLOCK:
            found.append((first, last, offset))
        at = max(last, at + BLOCK)
    return found


def main():
    source = frames(sys.argv[1])
    recording = frames(sys.argv[2])
    first = next((i for i, f in enumerate(recording) if f != (0, 0)), len(recording))
    runs = silences(recording, max(first, RATE // 20))
    # The stretches between the silences, each cut where it jumps.
    edges = [first] + [edge for start, length in runs for edge in (start, start + length)] + [len(recording)]
    stretches = [(edges[k], edges[k + 1]) for k in range(0, len(edges) - 1, 2)]
    found = []
    jumps = 0
    for begin, end in stretches:
        parts = pieces(source, recording, begin, end)
        jumps += max(0, len(parts) - 1)
        found += parts
    sound = sum(end - begin for begin, end in stretches)
    covered = sum(last - first for first, last, _ in found)
    if not found:
        print(len(runs) + jumps, 0, 0, -1)
        return
    first, last, offset = max(found, key=lambda piece: piece[1] - piece[0])
    print(len(runs) + jumps, last - first, 100 * covered // max(1, sound), first + offset)


if __name__ == "__main__":
    main()
