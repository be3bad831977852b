#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Builds calib_cases.txt: noisy pixel/drawing point pairs and the affine
placement numpy's least squares fits to them (world-file terms A D B E C F).

Each case: a line "case N", N lines "col row x y", a line "expect A D B E C F".
Run with Debian's /usr/bin/python3 (python3-numpy)."""
import numpy as np

rng = np.random.default_rng(20261213)
out = []
for n, (a, d, b, e, c, f) in [
    (3, (0.5, 0.0, 0.0, -0.5, 1512345.25, 5034567.75)),
    (6, (0.25, 0.01, 0.02, -0.26, 1650000.0, 4970000.0)),
    (25, (1.5, -0.3, -0.31, -1.49, 2400000.5, 4500000.5)),
]:
    col = rng.uniform(0, 4000, n)
    row = rng.uniform(0, 3000, n)
    x = a * col + b * row + c + rng.normal(0, 0.05, n)
    y = d * col + e * row + f + rng.normal(0, 0.05, n)
    m = np.column_stack([col, row, np.ones(n)])
    sx = np.linalg.lstsq(m, x, rcond=None)[0]
    sy = np.linalg.lstsq(m, y, rcond=None)[0]
    out.append(f"case {n}")
    for i in range(n):
        out.append(f"{col[i]!r} {row[i]!r} {x[i]!r} {y[i]!r}")
    out.append("expect " + " ".join(repr(float(v)) for v in (sx[0], sy[0], sx[1], sy[1], sx[2], sy[2])))
open("calib_cases.txt", "w").write("\n".join(out) + "\n")
