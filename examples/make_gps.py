#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""GPS observations of the example survey, as a receiver exports them.

Writes gps_rilievo.csv next to this script: one line a point,
"nome,lat,lon,h,antenna,qualità,codici" (degrees, metres), the file that
`rilievo gps import` reads. Five points of the example survey were also
observed with GPS (P01, P04, P08, P17, P21: their local coordinates come from
the reduction); three new points (G1, G2, G3) were observed with GPS only.
`rilievo gps fit --apply` on the five common points gives the new ones local
coordinates and heights.

The geographic coordinates are made from the site's true local coordinates
(those of make_example.py's expected list) through a made-up setting: the
local frame turned by 31.2 gon and scaled by 1.00002 about a point near
Florence, the plane offsets taken to latitude and longitude with the radii of
curvature of the GRS80 ellipsoid there, a geoid undulation of 46.8 m tilted
by 2 cm per 100 m, and millimetre noise. Nothing here has to be exact: the
check (check_gps.py) fits its own similarity on what the file holds.
Standard library only.
"""
import csv
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
GON = math.pi / 200.0
LAT0, LON0 = 43.7712345, 11.2534567      # degrees: the local origin (E 1000, N 2000)
A, F = 6378137.0, 1 / 298.257222101
ANTENNA = 1.80
COMMON = ["P01", "P04", "P08", "P17", "P21"]
NEW = {"G1": (1150.0, 1900.0, 101.5), "G2": (900.0, 2100.0, 97.25), "G3": (1250.0, 2150.0, 104.0)}


def geographic(e, n, h, rng):
    """Local E, N, H to latitude, longitude, ellipsoidal height of the antenna."""
    w, s = 31.2 * GON, 1.00002
    de, dn = e - 1000.0, n - 2000.0
    x = s * (de * math.cos(w) + dn * math.sin(w)) + rng.uniform(-0.003, 0.003)
    y = s * (-de * math.sin(w) + dn * math.cos(w)) + rng.uniform(-0.003, 0.003)
    e2 = F * (2 - F)
    phi = math.radians(LAT0)
    w2 = 1 - e2 * math.sin(phi) ** 2
    m = A * (1 - e2) / w2 ** 1.5                 # meridian radius
    nr = A / math.sqrt(w2)                        # prime vertical radius
    lat = LAT0 + math.degrees(y / m)
    lon = LON0 + math.degrees(x / (nr * math.cos(phi)))
    geoid = 46.8 + 0.0002 * de - 0.0001 * dn
    return lat, lon, h + geoid + ANTENNA + rng.uniform(-0.004, 0.004)


def main():
    rng = random.Random(2029)
    with open(os.path.join(HERE, "expected_coordinates.csv"), newline="") as f:
        known = {r["nome"]: (float(r["est"]), float(r["nord"]), float(r["quota"])) for r in csv.DictReader(f)}
    points = [(name, known[name]) for name in COMMON] + list(NEW.items())
    with open(os.path.join(HERE, "gps_rilievo.csv"), "w", newline="\n") as out:
        out.write("# nome,lat,lon,h,antenna,qualità,codici: osservazioni GPS del rilievo di esempio\n")
        for name, (e, n, h) in points:
            lat, lon, hh = geographic(e, n, h, rng)
            out.write(f"{name},{lat:.10f},{lon:.10f},{hh:.4f},{ANTENNA:.2f},1,OR.QU\n")


if __name__ == "__main__":
    main()
