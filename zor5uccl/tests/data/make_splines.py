#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Expected points of the cubic splines (a periodic ring, an open clamped curve),
parameterised by cumulative chord length, from scipy's CubicSpline. The
tension spline with a vanishing tension must give the same curve."""
import numpy as np
from scipy.interpolate import CubicSpline, KroghInterpolator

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
# tangents, at the curve's ends, of the parabola through the first (last)
# three vertices on the same chord parameter -- the three-point end condition
# of Cline's KURV1, taken here from scipy's interpolating polynomial.
pts = [(0.0, 0.0), (10.0, 6.0), (18.0, 2.0), (30.0, 7.0), (33.0, 20.0)]
x = np.array([p[0] for p in pts]); y = np.array([p[1] for p in pts])
s = np.concatenate([[0.0], np.cumsum(np.hypot(np.diff(x), np.diff(y)))])


def end_tangent(idx, at):
    """Unit tangent at parameter `at` of the parabola through the vertices idx."""
    q = KroghInterpolator(s[idx], np.column_stack([x[idx], y[idx]]))
    d = q.derivative(at)
    return d / np.hypot(d[0], d[1])


d0 = end_tangent([0, 1, 2], s[0])
dn = end_tangent([2, 3, 4], s[4])
cx = CubicSpline(s, x, bc_type=((1, d0[0]), (1, dn[0])))
cy = CubicSpline(s, y, bc_type=((1, d0[1]), (1, dn[1])))
with open("spline_open.txt", "w") as f:
    f.write("# interval fraction x y (scipy CubicSpline, clamped to the three-point end directions)\n")
    for i in range(len(pts) - 1):
        for frac in (0.25, 0.5, 0.75):
            t = s[i] + frac * (s[i + 1] - s[i])
            f.write("%d %.2f %.15f %.15f\n" % (i, frac, cx(t), cy(t)))
