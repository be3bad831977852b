#!/usr/bin/python3
"""Expected points of the cubic splines (a periodic ring, an open clamped curve),
parameterised by cumulative chord length, from scipy's CubicSpline. The
tension spline with a vanishing tension must give the same curve."""
import math

import numpy as np
from scipy.interpolate import CubicSpline

ring = [(0.0, 0.0), (10.0, -1.0), (17.0, 4.0), (15.0, 12.0), (6.0, 14.0), (-2.0, 9.0), (-3.0, 3.0)]
ring.append(ring[0])
x = np.array([p[0] for p in ring]); y = np.array([p[1] for p in ring])
s = np.concatenate([[0.0], np.cumsum(np.hypot(np.diff(x), np.diff(y)))])
cx = CubicSpline(s, x, bc_type="periodic"); cy = CubicSpline(s, y, bc_type="periodic")
with open("spline_ring.txt", "w") as f:
    f.write("# interval fraction x y (scipy CubicSpline, periodic, chord parameter)\n")
    for i in range(len(ring) - 1):
        for frac in (0.25, 0.5, 0.75):
            t = s[i] + frac * (s[i + 1] - s[i])
            f.write("%d %.2f %.15f %.15f\n" % (i, frac, cx(t), cy(t)))

# An open curve: the clamped cubic spline whose end derivatives are the unit
# directions of the quadratic through the first (last) three vertices.
pts = [(0.0, 0.0), (10.0, 6.0), (18.0, 2.0), (30.0, 7.0), (33.0, 20.0)]
x = np.array([p[0] for p in pts]); y = np.array([p[1] for p in pts])
s = np.concatenate([[0.0], np.cumsum(np.hypot(np.diff(x), np.diff(y)))])


def direction(i0, i1, i2):
    h1 = math.hypot(x[i1] - x[i0], y[i1] - y[i0]); h2 = math.hypot(x[i2] - x[i1], y[i2] - y[i1])
    k = h1 / (h1 + h2)
    dx = (x[i1] - x[i0]) / h1 - k * ((x[i2] - x[i1]) / h2 - (x[i1] - x[i0]) / h1)
    dy = (y[i1] - y[i0]) / h1 - k * ((y[i2] - y[i1]) / h2 - (y[i1] - y[i0]) / h1)
    l = math.hypot(dx, dy)
    return dx / l, dy / l


d0 = direction(0, 1, 2)
dn = direction(4, 3, 2)
dn = (-dn[0], -dn[1])
cx = CubicSpline(s, x, bc_type=((1, d0[0]), (1, dn[0])))
cy = CubicSpline(s, y, bc_type=((1, d0[1]), (1, dn[1])))
with open("spline_open.txt", "w") as f:
    f.write("# interval fraction x y (scipy CubicSpline, clamped to the three-point end directions)\n")
    for i in range(len(pts) - 1):
        for frac in (0.25, 0.5, 0.75):
            t = s[i] + frac * (s[i + 1] - s[i])
            f.write("%d %.2f %.15f %.15f\n" % (i, frac, cx(t), cy(t)))
