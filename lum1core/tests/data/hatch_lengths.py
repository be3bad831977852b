#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Total length of continuous hatch lines inside boundaries, computed with shapely (GEOS) as an
independent check of the hatch generator. Run with /usr/bin/python3 (python3-shapely).

Input (standard input), one case after the other:
    CASE rings families
    RING n            followed by n lines "x y" (one ring, closed or not)
    FAMILY phi bx by d a m l1 .. lm
                      lines through (bx, by) + k (d n + a u), direction u = (cos phi, sin phi),
                      d > 0; m dashes (0: continuous), each > 0 a drawn length, < 0 a gap,
                      0 a dot, repeated from each line's point (bx, by) + k (d n + a u) both ways
Output: one line per case, the total length of every family's lines (their dashes) clipped to
the region that the rings fill even-odd (a point is inside when it lies inside an odd number
of rings)."""
import math
import sys

from shapely.geometry import LineString, Polygon


def region(rings):
    shape = None
    for ring in rings:
        p = Polygon(ring)
        if not p.is_valid:
            p = p.buffer(0)
        shape = p if shape is None else shape.symmetric_difference(p)
    return shape


def family_length(shape, rings, phi, bx, by, d, a, dashes):
    ux, uy = math.cos(phi), math.sin(phi)
    nx, ny = -uy, ux
    pts = [p for r in rings for p in r]
    hs = [(x - bx) * nx + (y - by) * ny for x, y in pts]
    ss = [(x - bx) * ux + (y - by) * uy for x, y in pts]
    lo, hi = min(hs), max(hs)
    s0, s1 = min(ss) - 1.0, max(ss) + 1.0
    total = 0.0
    period = sum(abs(x) for x in dashes)
    for k in range(math.ceil(lo / d), math.floor(hi / d) + 1):
        ox, oy = bx + k * d * nx + k * a * ux, by + k * d * ny + k * a * uy
        if not dashes or period == 0:
            lo_s, hi_s = s0 - k * a, s1 - k * a
            line = LineString([(ox + lo_s * ux, oy + lo_s * uy), (ox + hi_s * ux, oy + hi_s * uy)])
            total += shape.intersection(line).length
            continue
        # Dashes from the line's point, every period, over the region's extent.
        first = math.floor((s0 - k * a) / period) - 1
        last = math.ceil((s1 - k * a) / period) + 1
        for m in range(first, last + 1):
            t = m * period
            for x in dashes:
                if x > 0:
                    seg = LineString([(ox + t * ux, oy + t * uy), (ox + (t + x) * ux, oy + (t + x) * uy)])
                    total += shape.intersection(seg).length
                t += abs(x)
    return total


def main():
    tokens = sys.stdin.read().split()
    i = 0
    while i < len(tokens):
        assert tokens[i] == "CASE"
        nrings, nfam = int(tokens[i + 1]), int(tokens[i + 2])
        i += 3
        rings = []
        for _ in range(nrings):
            assert tokens[i] == "RING"
            n = int(tokens[i + 1])
            i += 2
            ring = [(float(tokens[i + 2 * j]), float(tokens[i + 2 * j + 1])) for j in range(n)]
            i += 2 * n
            rings.append(ring)
        shape = region(rings)
        total = 0.0
        for _ in range(nfam):
            assert tokens[i] == "FAMILY"
            phi, bx, by, d, a = (float(t) for t in tokens[i + 1:i + 6])
            m = int(tokens[i + 6])
            dashes = [float(t) for t in tokens[i + 7:i + 7 + m]]
            i += 7 + m
            total += family_length(shape, rings, phi, bx, by, d, a, dashes)
        print(repr(total))


if __name__ == "__main__":
    main()
