#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes a survey-like R12 DXF file of about 100 MB for the DXF read benchmark:
636,000 model-space entities of the nine R12 kinds (70 % lines), 218,000 polyline vertices,
26,000 attributes, 500 layers, 300 blocks. Deterministic (fixed seed); standard library only.
Usage: make_survey_dxf.py OUT.dxf
"""
import random
import sys

LAYERS = 500
BLOCKS = 300
COUNTS = {  # top-level entities
    "LINE": 445200, "POINT": 60000, "TEXT": 40000, "CIRCLE": 15000, "ARC": 15000,
    "POLYLINE": 20000, "INSERT": 26000, "3DFACE": 14800,
}
VERTICES = 218000


def main(path):
    rnd = random.Random(12)
    out = open(path, "w", newline="\r\n", encoding="ascii")
    w = out.write
    handle = [0x100]

    def h():
        handle[0] += 1
        return "%X" % handle[0]

    def xy():
        return "%.4f" % (1500000 + rnd.random() * 20000), "%.4f" % (5000000 + rnd.random() * 20000)

    def z():
        return "%.3f" % (100 + rnd.random() * 50)

    w("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$HANDSEED\n  5\nFFFFFF\n  0\nENDSEC\n")
    w("  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n 70\n2\n")
    w("  0\nLTYPE\n  2\nCONTINUOUS\n 70\n0\n  3\nSolid line\n 72\n65\n 73\n0\n 40\n0.0\n")
    w("  0\nLTYPE\n  2\nTRATTEGGIO\n 70\n0\n  3\n__ __\n 72\n65\n 73\n2\n 40\n1.0\n 49\n0.6\n 49\n-0.4\n")
    w("  0\nENDTAB\n  0\nTABLE\n  2\nLAYER\n 70\n%d\n" % LAYERS)
    for i in range(LAYERS):
        w("  0\nLAYER\n  2\n%s\n 70\n0\n 62\n%d\n  6\n%s\n" % (
            "0" if i == 0 else "STRATO_%03d" % i, 1 + i % 255, "TRATTEGGIO" if i % 7 == 0 else "CONTINUOUS"))
    w("  0\nENDTAB\n  0\nTABLE\n  2\nSTYLE\n 70\n1\n  0\nSTYLE\n  2\nSTANDARD\n 70\n0\n 40\n0.0\n 41\n1.0\n"
      " 50\n0.0\n 71\n0\n 42\n2.5\n  3\ntxt\n  4\n\n  0\nENDTAB\n  0\nENDSEC\n")

    def layer():
        return "STRATO_%03d" % rnd.randrange(1, LAYERS)

    w("  0\nSECTION\n  2\nBLOCKS\n")
    for b in range(BLOCKS):
        w("  0\nBLOCK\n  8\n0\n  2\nSIMBOLO_%03d\n 70\n2\n 10\n0.0\n 20\n0.0\n 30\n0.0\n" % b)
        w("  0\nCIRCLE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n0.25\n")
        w("  0\nLINE\n  8\n0\n 10\n-0.5\n 20\n0.0\n 30\n0.0\n 11\n0.5\n 21\n0.0\n 31\n0.0\n")
        w("  0\nATTDEF\n  8\n0\n 10\n0.3\n 20\n0.3\n 30\n0.0\n 40\n0.5\n  1\n?\n  3\nQuota\n  2\nQUOTA\n 70\n0\n")
        w("  0\nENDBLK\n  8\n0\n")
    w("  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n")
    per_poly = [VERTICES // COUNTS["POLYLINE"] + (1 if i < VERTICES % COUNTS["POLYLINE"] else 0)
                for i in range(COUNTS["POLYLINE"])]
    order = []
    for kind, n in COUNTS.items():
        order += [kind] * n
    rnd.shuffle(order)
    poly = 0
    for kind in order:
        if kind == "LINE":
            (x1, y1), (x2, y2) = xy(), xy()
            w("  0\nLINE\n  5\n%s\n  8\n%s\n 10\n%s\n 20\n%s\n 30\n%s\n 11\n%s\n 21\n%s\n 31\n%s\n" % (
                h(), layer(), x1, y1, z(), x2, y2, z()))
        elif kind == "POINT":
            x, y = xy()
            w("  0\nPOINT\n  5\n%s\n  8\n%s\n 10\n%s\n 20\n%s\n 30\n%s\n" % (h(), layer(), x, y, z()))
        elif kind == "TEXT":
            x, y = xy()
            w("  0\nTEXT\n  5\n%s\n  8\n%s\n 10\n%s\n 20\n%s\n 30\n%s\n 40\n0.4\n  1\nP%d\n" % (
                h(), layer(), x, y, z(), rnd.randrange(100000)))
        elif kind == "CIRCLE":
            x, y = xy()
            w("  0\nCIRCLE\n  5\n%s\n  8\n%s\n 10\n%s\n 20\n%s\n 30\n%s\n 40\n%.3f\n" % (
                h(), layer(), x, y, z(), 0.1 + rnd.random() * 5))
        elif kind == "ARC":
            x, y = xy()
            w("  0\nARC\n  5\n%s\n  8\n%s\n 10\n%s\n 20\n%s\n 30\n%s\n 40\n%.3f\n 50\n%.2f\n 51\n%.2f\n" % (
                h(), layer(), x, y, z(), 0.1 + rnd.random() * 5, rnd.random() * 360, rnd.random() * 360))
        elif kind == "POLYLINE":
            w("  0\nPOLYLINE\n  5\n%s\n  8\n%s\n 66\n1\n 70\n8\n" % (h(), layer()))
            for _ in range(per_poly[poly]):
                x, y = xy()
                w("  0\nVERTEX\n  5\n%s\n  8\n0\n 10\n%s\n 20\n%s\n 30\n%s\n 70\n32\n" % (h(), x, y, z()))
            w("  0\nSEQEND\n  5\n%s\n  8\n0\n" % h())
            poly += 1
        elif kind == "INSERT":
            x, y = xy()
            lay = layer()
            w("  0\nINSERT\n  5\n%s\n  8\n%s\n 66\n1\n  2\nSIMBOLO_%03d\n 10\n%s\n 20\n%s\n 30\n%s\n" % (
                h(), lay, rnd.randrange(BLOCKS), x, y, z()))
            w("  0\nATTRIB\n  5\n%s\n  8\n%s\n 10\n%s\n 20\n%s\n 30\n0.0\n 40\n0.5\n  1\n%s\n  2\nQUOTA\n 70\n0\n" % (
                h(), lay, x, y, z()))
            w("  0\nSEQEND\n  5\n%s\n  8\n%s\n" % (h(), lay))
        elif kind == "3DFACE":
            x, y = xy()
            w("  0\n3DFACE\n  5\n%s\n  8\n%s\n" % (h(), layer()))
            for c in range(4):
                w(" 1%d\n%.4f\n 2%d\n%.4f\n 3%d\n%s\n" % (c, float(x) + (c in (1, 2)), c, float(y) + (c >= 2), c, z()))
    w("  0\nENDSEC\n  0\nEOF\n")
    out.close()


if __name__ == "__main__":
    main(sys.argv[1])
