#!/usr/bin/env python3
"""Whether a recorded output holds a reference sound whole.

Usage: cross_correlate.py OUTPUT REFERENCE CHANNELS RATE
Both files are raw 16-bit little-endian samples of CHANNELS interleaved
channels, mixed here into one. The reference's offset in the output is
found on the sounds' envelopes (blocks of 1 ms) and refined to the sample
within 3 ms, less than half a voice's pitch period. At that offset the
normalised correlation over the whole reference must reach 0.9, the
output's level lie within a factor of two of the reference's, and every
tenth of a second that sounds reach 0.95 on its own (a dropped or
repeated block fails there). Prints the figures; exits 1 when they fall
short.
"""

import array
import math
import sys


def mono(path, channels):
    samples = array.array("h")
    with open(path, "rb") as source:
        samples.frombytes(source.read())
    if sys.byteorder != "little":
        samples.byteswap()
    frames = len(samples) // channels
    return [sum(samples[i * channels + c] for c in range(channels)) / channels for i in range(frames)]


def envelope(values, block):
    return [sum(abs(v) for v in values[i:i + block]) for i in range(0, len(values) - block + 1, block)]


def correlation(output, reference, offset):
    top = bottom_out = bottom_ref = 0.0
    for i, r in enumerate(reference):
        o = output[offset + i] if 0 <= offset + i < len(output) else 0.0
        top += o * r
        bottom_out += o * o
        bottom_ref += r * r
    if bottom_out == 0 or bottom_ref == 0:
        return 0.0, 0.0
    return top / math.sqrt(bottom_out * bottom_ref), math.sqrt(bottom_out / bottom_ref)


def best_offset(output, reference, block):
    out_env, ref_env = envelope(output, block), envelope(reference, block)
    best, best_score = 0, -1.0
    for lag in range(0, max(1, len(out_env) - len(ref_env) + 1)):
        score = sum(o * r for o, r in zip(out_env[lag:lag + len(ref_env)], ref_env))
        if score > best_score:
            best, best_score = lag, score
    return best * block


def main():
    output_path, reference_path, channels, rate = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    output, reference = mono(output_path, channels), mono(reference_path, channels)
    if not reference or len(output) < len(reference):
        print("the output (%d frames) is shorter than the song (%d frames)" % (len(output), len(reference)))
        return 1
    block = max(1, rate // 1000)
    coarse = best_offset(output, reference, block)
    # Refined on half a second from the first word: passes over the whole
    # song are slow.
    start = next((i for i, r in enumerate(reference) if abs(r) > 1000), 0)
    window = reference[start:start + rate // 2]
    best, best_score = coarse, -2.0
    for offset in range(max(0, coarse - 3 * block), coarse + 3 * block + 1):
        score, _ = correlation(output[offset + start:offset + start + len(window)], window, 0)
        if score > best_score:
            best, best_score = offset, score
    score, level = correlation(output, reference, best)
    stretch = rate // 10
    loudest = max(math.sqrt(sum(r * r for r in reference[i:i + stretch]) / stretch) for i in range(0, len(reference), stretch))
    worst, worst_at = 1.0, 0
    for i in range(0, len(reference) - stretch + 1, stretch):
        heard = reference[i:i + stretch]
        if math.sqrt(sum(r * r for r in heard) / stretch) < 0.1 * loudest:
            continue
        stretch_score, _ = correlation(output[best + i:best + i + stretch], heard, 0)
        if stretch_score < worst:
            worst, worst_at = stretch_score, i
    print("correlation %.3f at %.3f s, level %.2f, weakest tenth %.3f at %.1f s"
          % (score, best / rate, level, worst, worst_at / rate))
    return 0 if score >= 0.9 and 0.5 <= level <= 2.0 and worst >= 0.95 else 1


if __name__ == "__main__":
    sys.exit(main())
