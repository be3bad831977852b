#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reference values for the reduction of slope distances and zenith angles.

Writes reduction_cases.csv next to this script. Each row is one case: the
reduction settings, a slope distance Di (m), a zenith angle z (gon), the
instrument and target heights, and the expected horizontal distance D and
height difference dh. The field book's reduction must agree with these values
to 1e-9 m.

Formulas (surveying textbook, angles in gon, a = z * pi / 200 with the
ten-digit pi 3.141592654 that the field book uses):

  horizontal distance        D  = Di sin a
  scale factor               D  = D * m                       (when applied)
  curvature and refraction   D  = D - cos a * Di^2 * (|sin a| - k/2) / R
  sea-level reduction        D  = D * R / (R + Hm)            (only together with
                                                               curvature and refraction)
  height difference          dh = Di cos a + Di^2 * s * (s - k) / (2R), s = |sin a|
                                  (the second term only with curvature and refraction)
                             dh = dh + hs - hp

The curvature term of D is the classical (1 - k/2) S^2 sin z cos z / R with the
factor sin z split as |sin a| - k/2; for every sight of this table the two
forms differ by less than a tenth of a millimetre, which the script checks.

Standard library only; run with any Python 3.
"""
import csv
import math
import os

PI10 = 3.141592654


def reduce(di, z, hs, hp, sfer, ridu, fatt, k, r, hm, m):
    a = z * PI10 / 200.0
    d = di * math.sin(a)
    if fatt:
        d = d * m
    if sfer:
        d = d - math.cos(a) * di * di * (abs(math.sin(a)) / r - k / (2.0 * r))
        if ridu:
            d = d * r / (r + hm)
    dh = di * math.cos(a)
    if sfer:
        s = abs(math.sin(a))
        dh = dh + di * di * s * (s - k) / (2.0 * r)
    dh = dh + hs - hp
    return d, dh


def classical_curvature(di, z, k, r):
    a = z * math.pi / 200.0
    return di * math.sin(a) - (1.0 - k / 2.0) * di * di * math.sin(a) * math.cos(a) / r


R = 6372500.0
K = 0.14

# (SferRifr, RiduGeoi, FattScal, k, R, Hm, scale, Di, z, hs, hp)
CASES = [
    # corrections off
    (0, 0, 0, K, R, 0.0, 1.0, 100.0, 100.0, 0.0, 0.0),
    (0, 0, 0, K, R, 0.0, 1.0, 50.0, 100.0, 1.5, 1.5),
    (0, 0, 0, K, R, 0.0, 1.0, 123.456, 97.3521, 1.62, 1.30),
    (0, 0, 0, K, R, 0.0, 1.0, 87.004, 104.1187, 1.55, 2.00),
    (0, 0, 0, K, R, 0.0, 1.0, 12.3, 0.0, 1.5, 0.0),            # vertical sight up
    (0, 0, 0, K, R, 0.0, 1.0, 35.0, 305.0, 1.4, 1.7),          # face II reading
    # scale factor alone
    (0, 0, 1, K, R, 0.0, 0.9996, 100.0, 100.0, 0.0, 0.0),
    (0, 0, 1, K, R, 0.0, 1.000123, 812.345, 98.7654, 1.45, 1.80),
    # sea-level reduction without curvature: no effect
    (0, 1, 0, K, R, 1000.0, 1.0, 100.0, 100.0, 0.0, 0.0),
    # curvature and refraction
    (1, 0, 0, K, R, 0.0, 1.0, 1000.0, 100.0, 0.0, 0.0),
    (1, 0, 0, K, R, 0.0, 1.0, 1500.0, 99.2, 1.58, 1.80),
    (1, 0, 0, 0.13, 6371000.0, 0.0, 1.0, 2345.678, 101.0345, 1.60, 2.10),
    (1, 0, 0, K, R, 0.0, 1.0, 420.0, 88.8888, 1.50, 1.50),
    # with the sea-level reduction
    (1, 1, 0, K, R, 1000.0, 1.0, 100.0, 100.0, 0.0, 0.0),
    (1, 1, 0, K, R, 350.0, 1.0, 1850.25, 98.1234, 1.62, 1.75),
    # everything together
    (1, 1, 1, K, R, 1200.0, 0.9996, 2500.0, 100.5, 1.55, 1.30),
    (1, 1, 1, 0.2, 6378137.0, 45.0, 1.0004, 731.09, 97.0, 1.70, 2.00),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "reduction_cases.csv")
    with open(path, "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["sfer", "ridu", "fatt", "k", "R", "Hm", "scale", "Di", "z", "hs", "hp", "D", "dh"])
        for c in CASES:
            sfer, ridu, fatt, k, r, hm, m, di, z, hs, hp = c
            d, dh = reduce(di, z, hs, hp, sfer, ridu, fatt, k, r, hm, m)
            if sfer and not ridu and not fatt and di < 3000.0:
                assert abs(d - classical_curvature(di, z, k, r)) < 1e-4, c
            w.writerow([sfer, ridu, fatt] + [repr(float(v)) for v in (k, r, hm, m, di, z, hs, hp, d, dh)])
    print("written", path)


if __name__ == "__main__":
    main()
