#!/usr/bin/python3
"""Expected points of the periodic cubic spline through a ring of vertices,
parameterised by cumulative chord length, from scipy's CubicSpline. The
tension spline with a vanishing tension must give the same curve."""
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
