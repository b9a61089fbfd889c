#!/usr/bin/env python3
"""Glyph data of a TrueType font as fontTools reads it, one glyph a line:

  code glyph advance contours... | x,y,on x,y,on ...

for each code point given, so that the player's reader can be compared
with an independent one. With --otto, writes FILE's bytes with the CFF
signature in front instead (a font the reader must refuse)."""

import sys

from fontTools.ttLib import TTFont


def main():
    path = sys.argv[1]
    font = TTFont(path)
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    cmap = font.getBestCmap()
    for arg in sys.argv[2:]:
        code = int(arg, 16)
        name = cmap.get(code, ".notdef")
        gid = font.getGlyphID(name)
        coords, ends, flags = glyf[name].getCoordinates(glyf)
        points = " ".join("%d,%d,%d" % (x, y, f & 1) for (x, y), f in zip(coords, flags))
        print("%d %d %d %s | %s" % (code, gid, hmtx[name][0], " ".join(str(e) for e in ends), points))


main()
