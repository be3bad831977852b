#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Builds the fit cases of the GPS transformations with numpy least squares.

Run it in this folder with Debian's Python (python3-numpy, python3-pyproj):
    /usr/bin/python3 make_fit_cases.py
It writes fit_cases.txt: the GPS points of one group, two lists of common
points and the results the fits must give, each computed here independently:
the local projection by PROJ, the least-squares solutions by numpy.

Lines (whitespace-separated, "-" for an invalid value):
  gps NAME LAT LON ELEV ANT CODES       CODES: OR, QU, OR.QU or -
  ocm SET NAME X Y Z                     SET: local (plane and height fits) or map (map shift)
  plane NAME CX CY RES                   plane fit, one line per common point in order
  plane_coef X0 Y0 SCALE OMEGA_GON
  height NAME CZ RES                     height fit, one line per common point in order
  height_coef A B C                      N = A + B e + C n on the local projection
  shift DLAT DLON DX DY                  map shift (correction type 1) on EPSG:3003
  shiftpt NAME CX CY RES
"""
import math
import os
import sys

import numpy as np
import pyproj

HERE = os.path.dirname(os.path.abspath(__file__))
rng = np.random.default_rng(17)

LAT0, LON0 = 43.7696, 11.2558
GPS = []   # name, lat, lon, elev, ant, codes
for k in range(9):
    lat = LAT0 + rng.uniform(-0.03, 0.03)
    lon = LON0 + rng.uniform(-0.04, 0.04)
    # Rounded as the case file carries them, so that both sides see the same numbers.
    GPS.append([f"G{k + 1}", round(lat, 10), round(lon, 10), round(95.0 + rng.uniform(0, 60), 4), 1.8, "OR.QU"])
GPS[7][5] = "OR"        # G8: plane fits only
GPS[8][5] = "QU"        # G9: height fit only
GPS.append(["G10", LAT0 + 0.01, LON0 - 0.01, None, 1.8, "OR.QU"])   # no elevation: no height fit
GPS.append(["G3", LAT0 + 0.02, LON0 + 0.02, 120.0, 1.8, "OR.QU"])   # a later G3: this one is matched
GPS.append(["G11", LAT0 - 0.02, LON0 + 0.03, 130.0, 1.5, "-"])      # coded for nothing


def tm(lat0, lon0):
    return pyproj.Transformer.from_pipeline(
        "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
        f"+step +proj=tmerc +lat_0={lat0!r} +lon_0={lon0!r} +k=1 +x_0=0 +y_0=0 +ellps=WGS84")


def gps_of(name):
    return [g for g in GPS if g[0] == name][-1]


# Local system: a similarity of a local TM, with centimetre noise.
S_TRUE, W_TRUE, X0_TRUE, Y0_TRUE = 1.000023, 37.5, 5000.0, 8000.0
base = tm(LAT0, LON0)
LOCAL = []
for name in [f"G{k}" for k in range(1, 11)]:
    g = gps_of(name)
    e, n = base.transform(g[2], g[1])
    w = W_TRUE * math.pi / 200
    X = X0_TRUE + S_TRUE * (e * math.cos(w) - n * math.sin(w)) + rng.uniform(-0.02, 0.02)
    Y = Y0_TRUE + S_TRUE * (e * math.sin(w) + n * math.cos(w)) + rng.uniform(-0.02, 0.02)
    Z = (g[3] - g[4] - (47.3 + 1e-5 * e - 2e-5 * n) + rng.uniform(-0.01, 0.01)) if g[3] is not None else 100.0
    LOCAL.append([g[0], X, Y, None if name == "G8" else Z])   # G8 has no local height
LOCAL.append(["NOGPS", 5200.0, 8200.0, 50.0])   # no GPS point of this name

# Map common points: EPSG:3003 coordinates of the GPS points shifted by a few decimetres.
MM = "+x=-104.1 +y=-49.1 +z=-9.9 +rx=0.971 +ry=-2.917 +rz=0.714 +s=-11.68 +convention=position_vector"
GB = pyproj.Transformer.from_pipeline(
    "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=cart +ellps=WGS84 "
    f"+step +inv +proj=helmert {MM} +step +inv +proj=cart +ellps=intl "
    "+step +proj=tmerc +lat_0=0 +lon_0=9 +k=0.9996 +x_0=1500000 +y_0=0 +ellps=intl")
MAP = []
for name in ("G1", "G2", "G4", "G5", "G6"):
    g = gps_of(name)
    E, N, _ = GB.transform(g[2], g[1], g[3] - g[4])
    MAP.append([name, E + 0.35 + rng.uniform(-0.01, 0.01), N - 0.21 + rng.uniform(-0.01, 0.01), None])


def v(x, d=6):
    return "-" if x is None else f"{x:.{d}f}"


def main():
    out = ["# Made by make_fit_cases.py (numpy " + np.__version__ + ", PROJ " + pyproj.proj_version_str +
           "); do not edit."]
    for g in GPS:
        out.append(f"gps {g[0]} {g[1]:.10f} {g[2]:.10f} {v(g[3], 4)} {g[4]} {g[5]}")
    for c in LOCAL:
        out.append(f"ocm local {c[0]} {v(c[1], 4)} {v(c[2], 4)} {v(c[3], 4)}")
    for c in MAP:
        out.append(f"ocm map {c[0]} {v(c[1], 4)} {v(c[2], 4)} {v(c[3], 4)}")
    # Points whose local values are read from the file as written (4 decimals).
    loc = [[c[0]] + [None if x is None else round(x, 4) for x in c[1:]] for c in LOCAL]
    mp = [[c[0]] + [None if x is None else round(x, 4) for x in c[1:]] for c in MAP]

    # ---- plane fit: OR-coded GPS points matched by name (last one wins)
    used = [(c, gps_of(c[0])) for c in loc if c[0] != "NOGPS" and "OR" in gps_of(c[0])[5].split(".")]
    mlat = np.mean([g[1] for _, g in used])
    mlon = np.mean([g[2] for _, g in used])
    t = tm(mlat, mlon)
    A, b = [], []
    for c, g in used:
        e, n = t.transform(g[2], g[1])
        A += [[1, 0, e, -n], [0, 1, n, e]]
        b += [c[1], c[2]]
    x0, y0, sa, sb = np.linalg.lstsq(np.array(A), np.array(b), rcond=None)[0]
    for c in loc:
        hit = [u for u in used if u[0][0] == c[0]]
        if not hit:
            out.append(f"plane {c[0]} - - -")
            continue
        g = hit[0][1]
        e, n = t.transform(g[2], g[1])
        X, Y = x0 + sa * e - sb * n, y0 + sb * e + sa * n
        out.append(f"plane {c[0]} {X:.6f} {Y:.6f} {math.hypot(c[1] - X, c[2] - Y):.6f}")
    w = math.atan2(sb, sa) * 200 / math.pi
    out.append(f"plane_coef {x0:.6f} {y0:.6f} {math.hypot(sa, sb):.12f} {w % 400:.9f}")

    # ---- height fit: QU-coded points with antenna, ellipsoidal elevation and
    # local Z are used, centre the projection and are fitted (G10, without an
    # elevation, has no height to give)
    used = []
    for c in loc:
        if c[0] == "NOGPS" or c[3] is None:
            continue
        g = gps_of(c[0])
        if "QU" in g[5].split(".") and g[3] is not None:
            used.append((c, g))
    mlat = np.mean([g[1] for _, g in used])
    mlon = np.mean([g[2] for _, g in used])
    t = tm(mlat, mlon)
    A, b = [], []
    for c, g in used:
        e, n = t.transform(g[2], g[1])
        A.append([1, e, n])
        b.append(g[3] - g[4] - c[3])
    a, bb, cc = np.linalg.lstsq(np.array(A), np.array(b), rcond=None)[0]
    for c in loc:
        hit = [u for u in used if u[0][0] == c[0]]
        if not hit:
            out.append(f"height {c[0]} - -")
            continue
        g = hit[0][1]
        e, n = t.transform(g[2], g[1])
        Z = g[3] - g[4] - (a + bb * e + cc * n)
        out.append(f"height {c[0]} {Z:.6f} {c[3] - Z:.6f}")
    out.append(f"height_coef {a:.9f} {bb:.12e} {cc:.12e}")

    # ---- map shift on EPSG:3003
    sl = sn = ml = mn = 0.0
    for c in mp:
        lo, la, _ = GB.transform(c[1], c[2], 0.0, direction="INVERSE")
        g = gps_of(c[0])
        sl += g[1] - la
        sn += g[2] - lo
        ml += la
        mn += lo
    k = len(mp)
    sl, sn, ml, mn = sl / k, sn / k, ml / k, mn / k
    E1, N1, _ = GB.transform(mn, ml, 0.0)
    E2, N2, _ = GB.transform(mn + sn, ml + sl, 0.0)
    out.append(f"shift {sl:.12e} {sn:.12e} {E2 - E1:.6f} {N2 - N1:.6f}")
    for c in mp:
        g = gps_of(c[0])
        E, N, _ = GB.transform(g[2] - sn, g[1] - sl, g[3])
        out.append(f"shiftpt {c[0]} {E:.6f} {N:.6f} {math.hypot(c[1] - E, c[2] - N):.6f}")

    outdir = sys.argv[1] if len(sys.argv) > 1 else HERE   # elsewhere: to compare with the committed cases
    with open(os.path.join(outdir, "fit_cases.txt"), "w") as fh:
        fh.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
