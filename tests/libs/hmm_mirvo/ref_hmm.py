#!/usr/bin/env python3
"""Reference scores of observation sequences against HMM face models, in numpy.

Written from the description of the models' text form and of their scoring
(natural-log domain, log zero -1e10, the log-add with its 700 cut-off, the
Gaussian-mixture emission with its per-component constant, Viterbi with
candidates counted only above log zero), independently of the library.

Usage:
  ref_hmm.py score MODEL_TEXT OBSERVATIONS
      prints "viterbi <v>", "forward <f>" and "backward <b>", one a line.
  ref_hmm.py bench GALLERY_TEXT OBSERVATIONS REPEAT [print]
      scores the sequence against every person model of a gallery text by
      Viterbi, vectorised over the models, REPEAT times; with "print",
      prints the scores.

OBSERVATIONS: a first line "T V", then T lines of V numbers.
"""

import sys

import numpy as np

LOG_ZERO = -1e10
LOG_2PI = 1.837877066409346


def log_of(v):
    return np.where(v > 0, np.log(np.where(v > 0, v, 1.0)), LOG_ZERO)


def logadd(a, b):
    a = np.asarray(a, dtype=np.float64)
    b = np.asarray(b, dtype=np.float64)
    hi = np.maximum(a, b)
    lo = np.minimum(a, b)
    with np.errstate(over="ignore"):
        mixed = lo + np.log(1.0 + np.exp(np.minimum(hi - lo, 700.0)))
    out = np.where(hi - lo > 700, hi, mixed)
    out = np.where(b <= LOG_ZERO, a, out)
    return np.where(a <= LOG_ZERO, b, out)


class Model:
    def __init__(self, n, v):
        self.n, self.v = n, v
        self.emitting = np.zeros(n, dtype=bool)
        self.weight = [np.ones(v) for _ in range(n)]
        self.mean = [np.ones((v, 1)) for _ in range(n)]
        self.var = [np.ones((v, 1)) for _ in range(n)]
        self.mixweight = [np.zeros(1) for _ in range(n)]
        self.trans = np.full((n, n), LOG_ZERO)

    def gconst(self, s):
        w = self.weight[s][:, None]
        return np.sum(w * (log_of(self.var[s]) + LOG_2PI), axis=0)

    def emission(self, s, x):
        if not self.emitting[s]:
            return LOG_ZERO
        g = self.gconst(s)
        d = x[:, None] - self.mean[s]
        terms = self.mixweight[s] - 0.5 * (g + np.sum(self.weight[s][:, None] * d * d / self.var[s], axis=0))
        out = LOG_ZERO
        for m in range(len(terms) - 1, -1, -1):
            out = float(logadd(out, terms[m]))
        return out


def f32(token):
    return float(np.float32(token))


def read_model(tokens, i):
    """One model from tokens[i:]; returns (model, next index)."""
    i += 2  # "hmm:" and the name
    v = 0
    model = None
    while True:
        t = tokens[i].lower()
        i += 1
        if t == "vecsize:":
            v = int(tokens[i]); i += 1
        elif t == "numstates:":
            model = Model(int(tokens[i]), v); i += 1
        elif t in ("maxduration:", "minduration:"):
            i += 1
        elif t == "state:":
            s = int(tokens[i]) - 1; i += 1
            kind = tokens[i].lower(); i += 1
            if kind in ("cpdf", "cdistribution"):
                m_count = int(tokens[i]); i += 2
                model.emitting[s] = True
                model.mean[s] = np.zeros((v, m_count))
                model.var[s] = np.ones((v, m_count))
                model.mixweight[s] = np.zeros(m_count)
                if tokens[i].lower() == "weight:":
                    model.weight[s] = np.array([f32(x) for x in tokens[i + 1:i + 1 + v]]); i += 1 + v
                for _ in range(m_count):
                    m = int(tokens[i + 1]); w = f32(tokens[i + 2]); i += 3
                    model.mixweight[s][m] = float(log_of(np.array(w)))
                    if tokens[i].lower() == "mean:":
                        model.mean[s][:, m] = [f32(x) for x in tokens[i + 1:i + 1 + v]]; i += 1 + v
                    if tokens[i].lower() == "var:":
                        model.var[s][:, m] = [f32(x) for x in tokens[i + 1:i + 1 + v]]; i += 1 + v
            elif kind == "nonemmitting":
                model.emitting[s] = False
        elif t == "transition:":
            n = model.n
            values = np.array([f32(x) for x in tokens[i:i + n * n]]).reshape(n, n); i += n * n
            model.trans = np.where(values == 0, LOG_ZERO, np.log(np.where(values == 0, 1.0, values)))
            return model, i


def read_observations(path):
    with open(path) as f:
        t, v = (int(x) for x in f.readline().split())
        rows = [[f32(x) for x in f.readline().split()] for _ in range(t)]
    return np.array(rows, dtype=np.float64).reshape(t, v)


def emissions(model, obs):
    return np.array([[model.emission(s, obs[t]) for t in range(len(obs))] for s in range(model.n)])


def viterbi(model, obs):
    n = model.n
    em = emissions(model, obs)
    emit = np.flatnonzero(model.emitting)
    delta = model.trans[0].copy()
    for t in range(len(obs)):
        c = delta[emit] + em[emit, t]
        cand = c[:, None] + model.trans[emit, :]
        best = cand.max(axis=0)
        delta[1:] = np.where(best > LOG_ZERO, best, LOG_ZERO)[1:]
    return delta[n - 1]


def forward(model, obs):
    n = model.n
    em = emissions(model, obs)
    emit = np.flatnonzero(model.emitting)
    a = model.trans[0].copy()
    for t in range(len(obs)):
        alpha = a[emit] + em[emit, t]
        total = np.full(n, LOG_ZERO)
        for j in range(len(emit) - 1, -1, -1):
            total = logadd(total, alpha[j] + model.trans[emit[j], :])
        a[1:] = total[1:]
    return a[n - 1]


def backward(model, obs):
    n = model.n
    em = emissions(model, obs)
    emit = np.flatnonzero(model.emitting)
    b = model.trans[:, n - 1].copy()
    for t in range(len(obs) - 1, -1, -1):
        c = em[emit, t] + b[emit]
        total = np.full(n, LOG_ZERO)
        for j in range(len(emit) - 1, -1, -1):
            total = logadd(total, model.trans[:, emit[j]] + c[j])
        b[:n - 1] = total[:n - 1]
    return b[0]


def read_gallery(path):
    tokens = open(path).read().split()
    count = int(tokens[3])
    i = 6  # past the header and the generic entry's "id:" and id
    _, i = read_model(tokens, i)
    models = []
    for _ in range(count):
        model, i = read_model(tokens, i + 2)
        models.append(model)
    return models


def stacked_viterbi(models, obs):
    """Viterbi of one sequence against many models of one shape at once."""
    trans = np.stack([m.trans for m in models])                    # P x N x N
    emitting = models[0].emitting
    emit = np.flatnonzero(emitting)
    mean = np.stack([np.stack([m.mean[s][:, 0] for s in emit]) for m in models])   # P x E x V
    var = np.stack([np.stack([m.var[s][:, 0] for s in emit]) for m in models])
    weight = np.stack([np.stack([m.weight[s] for s in emit]) for m in models])
    gconst = np.sum(weight * (np.log(var) + LOG_2PI), axis=2)                        # P x E
    diff = obs[None, None, :, :] - mean[:, :, None, :]                              # P x E x T x V
    em = -0.5 * (gconst[:, :, None] + np.sum(weight[:, :, None, :] * diff * diff / var[:, :, None, :], axis=3))
    te = trans[:, emit, :]                                                          # P x E x N
    delta = trans[:, 0, :].copy()
    for t in range(obs.shape[0]):
        c = delta[:, emit] + em[:, :, t]
        best = (c[:, :, None] + te).max(axis=1)
        delta[:, 1:] = np.where(best > LOG_ZERO, best, LOG_ZERO)[:, 1:]
    return delta[:, -1]


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "score":
        tokens = open(sys.argv[2]).read().split()
        model, _ = read_model(tokens, 0)
        obs = read_observations(sys.argv[3])
        print("viterbi %r" % float(viterbi(model, obs)))
        print("forward %r" % float(forward(model, obs)))
        print("backward %r" % float(backward(model, obs)))
        return 0
    if len(sys.argv) in (5, 6) and sys.argv[1] == "bench":
        models = read_gallery(sys.argv[2])
        obs = read_observations(sys.argv[3])
        scores = None
        for _ in range(int(sys.argv[4])):
            scores = stacked_viterbi(models, obs)
        if len(sys.argv) == 6:
            print(" ".join("%r" % float(s) for s in scores))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
