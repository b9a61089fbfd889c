#!/usr/bin/env python3
"""Reference propagation of a "Neural Network Def" network, in numpy.

Written from the description of the format (symbols in angle brackets,
layer 1 the output layer, BIASSCALAR weights with the bias in the last
column) for LINEAR, LOGISTIC and SOFTMAX layers only.

Usage: ref_nn.py DEFINITION x1 x2 ...   prints the output values, one a line.
"""

import re
import sys

import numpy as np


def main():
    text = open(sys.argv[1]).read()
    tokens = re.findall(r"<[^>]*>|[-+]?[0-9.]+(?:[eE][-+]?[0-9]+)?", text)
    pos = 0

    def take():
        nonlocal pos
        pos += 1
        return tokens[pos - 1]

    assert take().upper() == "<BEGINNN>" and take().upper() == "<NUMLAYERS>"
    count = int(take())
    layers = []
    for _ in range(count):
        take(), take(), take()  # <NNLAYER> k <NODELAYER>
        kind = take().upper()
        take()
        take()  # <NUMNODES> n
        take(), take(), take()  # <WEIGHTLAYER> <BIASSCALAR> <WEIGHTS>
        rows, cols = int(take()), int(take())
        weights = np.array([float(take()) for _ in range(rows * cols)]).reshape(rows, cols)
        layers.append((kind, weights))
    x = np.array([float(v) for v in sys.argv[2:]])
    for kind, weights in reversed(layers):
        a = weights[:, :-1] @ x + weights[:, -1]
        if kind == "<LOGISTIC>":
            x = 1 / (1 + np.exp(-a))
        elif kind == "<SOFTMAX>":
            e = np.exp(a - a.max())
            x = e / e.sum()
        else:
            x = a
    for v in x:
        print(repr(float(v)))


if __name__ == "__main__":
    main()
