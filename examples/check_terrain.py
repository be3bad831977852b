#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the terrain model of the example survey and its volume against a
plane, computed independently: the points of the coordinate list (twins at
the same millimetre merged at their mean), scipy's Delaunay triangulation, and per triangle
the exact volume of the linear surface above (cut) and below (fill) the
plane, with the plan area. Exit status 0 when `rilievo tin` and `rilievo
volume` (their --json objects, in two files) agree to 1e-6 relative.

usage: check_terrain.py COORDINATES.csv TIN.json VOLUME.json PLANE_HEIGHT
"""
import csv
import json
import sys

import numpy as np
from scipy.spatial import Delaunay

coords, tin_json, vol_json, H = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
# Points of one place (x, y equal at the millimetre) are one vertex at their
# mean position and mean height.
pts = {}
with open(coords, newline="") as f:
    for r in csv.DictReader(f):
        if r["quota"]:
            pts.setdefault((round(float(r["est"]), 3), round(float(r["nord"]), 3)), []).append(
                (float(r["est"]), float(r["nord"]), float(r["quota"])))
xyz = np.array([np.mean(v, axis=0) for v in pts.values()])
tri = Delaunay(xyz[:, :2])


def above(p):
    """Exact volume between the plane and the part of the linear triangle p above it."""
    d = [q[2] - H for q in p]
    area = abs(np.cross(p[1][:2] - p[0][:2], p[2][:2] - p[0][:2])) / 2
    pos = [i for i in range(3) if d[i] > 0]
    if len(pos) == 3:
        return area * sum(d) / 3
    if not pos:
        return 0.0
    if len(pos) == 1:  # a corner triangle above the plane
        i = pos[0]
        j, k = (i + 1) % 3, (i + 2) % 3
        t1, t2 = d[i] / (d[i] - d[j]), d[i] / (d[i] - d[k])
        return area * t1 * t2 * d[i] / 3
    # two above: the whole minus the corner below
    i = [m for m in range(3) if d[m] <= 0][0]
    j, k = (i + 1) % 3, (i + 2) % 3
    t1, t2 = d[i] / (d[i] - d[j]), d[i] / (d[i] - d[k])
    return area * sum(d) / 3 - area * t1 * t2 * d[i] / 3


cut = fill = plan = 0.0
for s in tri.simplices:
    p = xyz[s]
    plan += abs(np.cross(p[1][:2] - p[0][:2], p[2][:2] - p[0][:2])) / 2
    a = above(p)
    cut += a
    fill += a - (abs(np.cross(p[1][:2] - p[0][:2], p[2][:2] - p[0][:2])) / 2) * (sum(q[2] for q in p) / 3 - H)

tin = json.load(open(tin_json))
vol = json.load(open(vol_json))
bad = []
if tin["vertices"] != len(xyz) or tin["triangles"] != len(tri.simplices):
    bad.append("modello: %d vertici, %d triangoli; attesi %d, %d"
               % (tin["vertices"], tin["triangles"], len(xyz), len(tri.simplices)))
for what, got, want in (("area in pianta", vol["plan_area"], plan), ("sterro", vol["cut"], cut),
                        ("riporto", vol["fill"], fill)):
    if abs(got - want) > 1e-6 * max(1.0, abs(want)):
        bad.append("%s: %.6f, atteso %.6f" % (what, got, want))
print("\n".join(bad) if bad else "modello e volumi come il calcolo indipendente (scipy)")
sys.exit(1 if bad else 0)
