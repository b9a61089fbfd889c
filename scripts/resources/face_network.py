"""Trains the neural face finder's network (400 - 80 logistic - 2 softmax)
and writes it as a "Neural Network Def" text; called by make-face-data.

Positives: the faces that OpenCV's frontal-face cascade (the same cascade the
face detector carries) finds in the face pictures, with mirrored, shifted,
scaled and +-10 degree turned copies. Negatives: windows of the face-free
photographs, and windows of the face pictures away from their faces, that
pass the finder's contrast and colour tests. Every window is prepared as the
finder prepares it (luma, area scaling to 20 x 20, lighting correction and
histogram equalisation), so the network sees what the finder gives it.
numpy with a fixed seed: the same pictures give the same weights.
"""

# Needs python3-numpy and python3-opencv (scripts/install-deps).
import cv2
import numpy as np

MASK = np.zeros((20, 20), bool)
for _r in range(20):
    _run = 10 + 2 * _r if _r <= 4 else (10 + 2 * (19 - _r) if _r >= 15 else 20)
    MASK[_r, (20 - _run) // 2:(20 - _run) // 2 + _run] = True


def ycbcr(bgr):
    b, g, r = [bgr[..., i].astype(np.float64) for i in range(3)]
    y = np.trunc(0.299 * r + 0.587 * g + 0.114 * b)
    cb = np.trunc(0.5 * b - 0.33126 * g - 0.168736 * r)
    cr = np.trunc(0.5 * r - 0.418688 * g - 0.081312 * b)
    return y, cb, cr


def normalise(window):
    w = window.astype(np.int64).copy()
    rows, cols = np.mgrid[0:20, 0:20]
    p = np.where(MASK, w, 0).astype(np.float32)
    s, sx, sy = p.sum(), (p * cols).sum(), (p * rows).sum()
    gx = np.float32((sx - 9.5 * s) / 9205.0)
    gy = np.float32((sy - 9.5 * s) / 9205.0)
    f = max(0.0, 19 * gx, 19 * gy)
    w -= np.trunc(gx * cols + gy * rows - f).astype(np.int64)
    v = w & 511
    hist = np.bincount(v[MASK], minlength=512)
    below = np.concatenate([[0], np.cumsum(hist)[:-1]])
    mapping = below * 255 // 400
    largest = v[MASK].max()
    b = mapping[largest] if mapping[largest] != 0 else 255
    mapping = mapping * 255 // b
    return mapping[v].astype(np.float32)


def window_at(planes, x, y, size):
    """The 20 x 20 window of the box, or None when it leaves the picture or
    fails the finder's contrast and colour tests."""
    lum, cb, cr = planes
    h, w = lum.shape
    if x < 0 or y < 0 or x + size > w or y + size > h or size < 20:
        return None
    parts = [cv2.resize(p[y:y + size, x:x + size].astype(np.float32), (20, 20), interpolation=cv2.INTER_AREA)
             for p in planes]
    l20 = np.round(parts[0])
    if l20.max() - l20.min() < 45 or parts[1].mean() > 0 or parts[2].mean() < 0:
        return None
    return normalise(l20)


def turned(bgr, cx, cy, degrees, mirror):
    out = cv2.flip(bgr, 1) if mirror else bgr
    if mirror:
        cx = bgr.shape[1] - 1 - cx
    m = cv2.getRotationMatrix2D((float(cx), float(cy)), degrees, 1.0)
    return cv2.warpAffine(out, m, (bgr.shape[1], bgr.shape[0]), borderMode=cv2.BORDER_REFLECT), cx


def positives(pictures, cascade):
    found = []
    boxes = {}
    for path in pictures:
        bgr = cv2.imread(path)
        grey = cv2.cvtColor(bgr, cv2.COLOR_BGR2GRAY)
        faces = cascade.detectMultiScale(grey, 1.1, 3, minSize=(24, 24))
        boxes[path] = [tuple(int(v) for v in f) for f in faces]
        for x, y, w, _ in boxes[path]:
            for mirror in (False, True):
                for degrees in (-10, -5, 0, 5, 10):
                    img, cx = turned(bgr, x + w / 2, y + w / 2, degrees, mirror)
                    planes = ycbcr(img)
                    for scale in (0.9, 1.0, 1.1):
                        size = int(round(w * scale))
                        for dx in (-2, 0, 2):
                            for dy in (-2, 0, 2):
                                wx = int(round(cx - size / 2)) + dx * size // 20
                                wy = int(round(y + w / 2 - size / 2)) + dy * size // 20
                                win = window_at(planes, wx, wy, size)
                                if win is not None:
                                    found.append(win)
    return found, boxes


def negatives(pictures, boxes, rng, per_picture):
    found = []
    for path in pictures:
        bgr = cv2.imread(path)
        planes = ycbcr(bgr)
        h, w = planes[0].shape
        faces = boxes.get(path, [])
        tries = 0
        taken = 0
        while taken < per_picture and tries < per_picture * 40:
            tries += 1
            size = int(rng.integers(20, max(21, min(h, w) // 2)))
            x = int(rng.integers(0, w - size + 1))
            y = int(rng.integers(0, h - size + 1))
            if any(x < fx + fw and fx < x + size and y < fy + fh and fy < y + size for fx, fy, fw, fh in faces):
                continue
            win = window_at(planes, x, y, size)
            if win is not None:
                found.append(win)
                taken += 1
    return found


def train(pos, neg, rng, hidden=80, epochs=60):
    x = np.array(pos + neg, np.float64).reshape(-1, 400)
    t = np.concatenate([np.ones(len(pos)), np.zeros(len(neg))])
    mu, sd = x.mean(0), x.std(0) + 1e-6
    xs = (x - mu) / sd
    w1 = rng.normal(0, 0.05, (hidden, 400))
    b1 = np.zeros(hidden)
    w2 = rng.normal(0, 0.1, (2, hidden))
    b2 = np.zeros(2)
    params = [w1, b1, w2, b2]
    m = [np.zeros_like(p) for p in params]
    v = [np.zeros_like(p) for p in params]
    weight = np.where(t == 1, len(neg) / max(len(pos), 1), 1.0)
    step = 0
    for _ in range(epochs):
        order = rng.permutation(len(xs))
        for start in range(0, len(order), 64):
            idx = order[start:start + 64]
            a = xs[idx]
            h = 1 / (1 + np.exp(-(a @ w1.T + b1)))
            z = h @ w2.T + b2
            z -= z.max(1, keepdims=True)
            p = np.exp(z) / np.exp(z).sum(1, keepdims=True)
            target = np.stack([1 - t[idx], t[idx]], 1)
            dz = (p - target) * weight[idx, None] / len(idx)
            gw2, gb2 = dz.T @ h, dz.sum(0)
            dh = (dz @ w2) * h * (1 - h)
            gw1, gb1 = dh.T @ a + 1e-4 * w1, dh.sum(0)
            step += 1
            for i, g in enumerate((gw1, gb1, gw2, gb2)):
                m[i] = 0.9 * m[i] + 0.1 * g
                v[i] = 0.999 * v[i] + 0.001 * g * g
                params[i] -= 0.002 * (m[i] / (1 - 0.9 ** step)) / (np.sqrt(v[i] / (1 - 0.999 ** step)) + 1e-8)
    # The input scaling goes into the first layer: the finder hands in raw values.
    w1r = w1 / sd
    b1r = b1 - w1r @ mu
    return w1r, b1r, w2, b2


def definition_text(w1, b1, w2, b2):
    def rows(w, b):
        return "\n".join(" ".join("%e" % v for v in list(row) + [bias]) for row, bias in zip(w, b))
    return ("<BEGINNN> <NUMLAYERS> 2\n<NNLAYER> 1 <NODELAYER> <SOFTMAX> <NUMNODES> 2\n"
            "<WEIGHTLAYER> <BIASSCALAR> <WEIGHTS> 2 %d\n%s\n"
            "<NNLAYER> 2 <NODELAYER> <LOGISTIC> <NUMNODES> %d\n<WEIGHTLAYER> <BIASSCALAR> <WEIGHTS> %d 401\n%s\n"
            "<INPUTLAYER> <NODELAYER> <LINEAR> <NUMNODES> 400\n<ENDNN>\n"
            % (w2.shape[1] + 1, rows(w2, b2), w1.shape[0], w1.shape[0], rows(w1, b1)))


def scan(bgr, net, sizes=(25, 30, 36, 44, 54, 66, 78), step=2):
    """(window, x, y, size, face probability) of every window the finder
    would classify, found as the finder finds them."""
    w1, b1, w2, b2 = net
    planes = ycbcr(bgr)
    h, w = planes[0].shape
    out = []
    for size in sizes:
        sw, sh = int(np.floor(w * 20 / size + 0.999)), int(np.floor(h * 20 / size + 0.999))
        if sw <= 20 or sh <= 20:
            continue
        scaled = [cv2.resize(p.astype(np.float32), (sw, sh), interpolation=cv2.INTER_AREA) for p in planes]
        lum = np.round(scaled[0])
        wins, where = [], []
        for y in range(0, sh - 20, step):
            for x in range(0, sw - 20, step):
                win = lum[y:y + 20, x:x + 20]
                if win.max() - win.min() < 45 or scaled[1][y:y + 20, x:x + 20].mean() > 0 \
                        or scaled[2][y:y + 20, x:x + 20].mean() < 0:
                    continue
                wins.append(normalise(win))
                where.append((int(x * size * 0.05), int(y * size * 0.05), size))
        if not wins:
            continue
        a = np.array(wins).reshape(-1, 400)
        hdn = 1 / (1 + np.exp(-np.clip(a @ w1.T + b1, -700, 700)))
        z = hdn @ w2.T + b2
        z -= z.max(1, keepdims=True)
        p = np.exp(z) / np.exp(z).sum(1, keepdims=True)
        for win, (x0, y0, s), prob in zip(wins, where, p[:, 1]):
            out.append((win, x0, y0, s, prob))
    return out


def hard_negatives(pictures, boxes, net, limit):
    found = []
    for path in pictures:
        faces = boxes.get(path, [])
        for win, x, y, s, prob in scan(cv2.imread(path), net):
            if prob < 0.5:
                continue
            near = any(abs(x - fx) < 0.3 * fw and abs(y - fy) < 0.3 * fw and 0.7 * fw < s < 1.4 * fw
                       for fx, fy, fw, _ in faces)
            if not near:
                found.append(win)
    return found[:limit]


def make_bootstrapped(face_pictures, plain_pictures, cascade_path, rounds=3, seed=20070702, log=print):
    rng = np.random.default_rng(seed)
    cascade = cv2.CascadeClassifier(cascade_path)
    pos, boxes = positives(face_pictures, cascade)
    neg = negatives(face_pictures, boxes, rng, 600) + negatives(plain_pictures, {}, rng, 300)
    net = train(pos, neg, rng)
    for r in range(rounds):
        extra = hard_negatives(face_pictures + plain_pictures, boxes, net, 20000)
        log("round %d: %d false faces" % (r + 1, len(extra)))
        if not extra:
            break
        neg += extra
        net = train(pos, neg, rng)
    return definition_text(*net), len(pos), len(neg)
