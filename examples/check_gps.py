#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the GPS fit of the example survey against an independent one.

The local coordinates and heights that `rilievo gps fit --apply --heights`
wrote for every GPS point (common and new) must agree to 0.1 mm with this
computation: the GPS points on a transverse Mercator plane centred on the
mean latitude and longitude of the common points (PROJ, scale 1), a
similarity X = x0 + a·e − b·n, Y = y0 + b·e + a·n fitted by least squares on
the common points (numpy), and the local height H = h − antenna − (c0 + c1·e
+ c2·n), the geoid plane fitted likewise. The common points' local values are
those the reduction wrote (the coordinate list). Exit status 0 when they agree.

usage: check_gps.py GPS_OBSERVATIONS.csv COORDINATES.csv FIT.csv
"""
import csv
import sys

import numpy as np
import pyproj

TOL = 1e-4


def main():
    gps_path, coords_path, fit_path = sys.argv[1:4]
    gps = []
    with open(gps_path, newline="") as f:
        for r in csv.reader(line for line in f if not line.startswith("#")):
            gps.append((r[0], float(r[1]), float(r[2]), float(r[3]), float(r[4])))
    local = {}
    with open(coords_path, newline="") as f:
        for r in csv.DictReader(f):
            if r["est"] and r["nord"] and r["quota"]:
                local.setdefault(r["nome"], (float(r["est"]), float(r["nord"]), float(r["quota"])))
    used = [g for g in gps if g[0] in local]
    if len(used) < 3:
        print("punti comuni: %d, ne servono almeno 3" % len(used))
        return 1
    lat0 = float(np.mean([g[1] for g in used]))
    lon0 = float(np.mean([g[2] for g in used]))
    tm = pyproj.Transformer.from_pipeline(
        "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
        f"+step +proj=tmerc +lat_0={lat0!r} +lon_0={lon0!r} +k=1 +x_0=0 +y_0=0 +ellps=WGS84")
    plane = {g[0]: tm.transform(g[2], g[1]) for g in gps}
    a_xy, b_xy, a_h, b_h = [], [], [], []
    for name, lat, lon, h, ant in used:
        e, n = plane[name]
        a_xy += [[1, 0, e, -n], [0, 1, n, e]]
        b_xy += [local[name][0], local[name][1]]
        a_h.append([1, e, n])
        b_h.append(h - ant - local[name][2])
    x0, y0, sa, sb = np.linalg.lstsq(np.array(a_xy), np.array(b_xy), rcond=None)[0]
    c0, c1, c2 = np.linalg.lstsq(np.array(a_h), np.array(b_h), rcond=None)[0]

    with open(fit_path, newline="") as f:
        rows = {r["nome"]: r for r in csv.DictReader(f)}
    bad, worst = 0, 0.0
    for name, lat, lon, h, ant in gps:
        e, n = plane[name]
        want = (x0 + sa * e - sb * n, y0 + sb * e + sa * n, h - ant - (c0 + c1 * e + c2 * n))
        r = rows.get(name)
        if r is None:
            print("%s: manca nel risultato" % name)
            bad += 1
            continue
        got = (float(r["est"]), float(r["nord"]), float(r["quota"]))
        d = max(abs(a - b) for a, b in zip(got, want))
        worst = max(worst, d)
        if d > TOL:
            print("%s: atteso %.4f %.4f %.4f, trovato %s %s %s" % (name, *want, r["est"], r["nord"], r["quota"]))
            bad += 1
        if (name in local) == (r["res_e"] == ""):
            print("%s: scarti %s per un punto %s" % (name, r["res_e"] or "vuoti", "comune" if name in local else "nuovo"))
            bad += 1
    print("adattamento GPS: %d punti (%d comuni), differenza massima %.2e m" % (len(gps), len(used), worst))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
