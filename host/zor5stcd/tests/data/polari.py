#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Expected polar coordinates of points seen from a station.

Writes polari.csv: name;x;y;z;distance;direction;height_difference, the
station first (name "ST", its own figures left empty). Direction in gon,
clockwise from north (atan2 of east over north), in [0, 400); distance in
the plane; height difference z - station z (empty when a height is missing).
"""
import math

ST = ("ST", 1523456.789, 4987654.321, 123.456)
POINTS = [
    ("NE", 1523466.789, 4987664.321, 125.0),
    ("SE", 1523470.0, 4987640.0, 120.5),
    ("SW", 1523440.125, 4987630.875, None),
    ("NW", 1523450.0, 4987700.0, 99.999),
    ("N", 1523456.789, 4987754.321, 123.456),
    ("E", 1523556.789, 4987654.321, 0.0),
    ("S", 1523456.789, 4987554.321, 200.0),
    ("W", 1523356.789, 4987654.321, 124.0),
]


def fmt(v):
    return "" if v is None else repr(v)


with open("polari.csv", "w") as out:
    out.write(f"{ST[0]};{ST[1]!r};{ST[2]!r};{ST[3]!r};;;\n")
    for name, x, y, z in POINTS:
        dx, dy = x - ST[1], y - ST[2]
        d = math.hypot(dx, dy)
        a = math.atan2(dx, dy) * 200.0 / math.pi
        if a < 0:
            a += 400.0
        dz = None if z is None else z - ST[3]
        out.write(f"{name};{x!r};{y!r};{fmt(z)};{d!r};{a!r};{fmt(dz)}\n")
