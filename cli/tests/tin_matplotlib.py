#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""rilievo tin's contours before smoothing against matplotlib's contour
generator on the same triangles.

Random points with smooth heights at national-grid offsets (levels kept clear
of vertex heights) are triangulated by `rilievo tin`, which writes the model
(OFF) and, per level, the polylines and the length of the chords between
their stored vertices (the fitted curve runs through them). matplotlib
contours the same triangles; its polylines, thinned by the same rule (points
closer than 1 mm to the last kept one dropped, the last point kept), must
give the same count and length per level.

usage: tin_matplotlib.py RILIEVO WORKDIR
"""
import json
import math
import os
import random
import subprocess
import sys

import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import matplotlib.tri as mtri  # noqa: E402
import numpy as np  # noqa: E402

rilievo, work = sys.argv[1], sys.argv[2]
os.makedirs(work, exist_ok=True)
step = 0.5
random.seed(18)
pts = os.path.join(work, "pts.xyz")
with open(pts, "w") as f:
    for _ in range(4000):
        x, y = random.uniform(0, 600), random.uniform(0, 600)
        z = round(120 + 9 * math.sin(x / 70) * math.cos(y / 90) + y / 50, 3)
        if abs(z / step - round(z / step)) < 1e-9:
            z += 0.001  # keep every vertex off the levels
        f.write("%.3f %.3f %.3f\n" % (1500000 + x, 4900000 + y, z))
off = os.path.join(work, "model.off")
env = dict(os.environ, RILIEVO_INI=os.path.join(work, "rilievo.ini"))
out = subprocess.run([rilievo, "tin", pts, "--contours", str(step), "--off", off, "--json"],
                     check=True, capture_output=True, text=True, env=env).stdout
ours = {c["level"]: c for c in json.loads(out)["contours"]}

with open(off) as f:
    words = f.read().split()
nv, nt = int(words[1]), int(words[2])
v = np.array(words[4:4 + 3 * nv], dtype=float).reshape(nv, 3)
t = np.array(words[4 + 3 * nv:], dtype=int).reshape(nt, 4)[:, 1:]
# Offsets removed for matplotlib's own arithmetic would change the crossing
# points in the last bits; keep them, as rilievo does.
tri = mtri.Triangulation(v[:, 0], v[:, 1], t)
levels = sorted(ours)
cs = plt.tricontour(tri, v[:, 2], levels=levels)


def thinned_length(seg):
    kept = [seg[0]]
    for i in range(1, len(seg)):
        p = seg[i]
        if (p[0] - kept[-1][0]) ** 2 + (p[1] - kept[-1][1]) ** 2 < 1e-6:
            if i == len(seg) - 1 and len(kept) > 1:
                kept[-1] = p
            continue
        kept.append(p)
    return sum(math.hypot(kept[i][0] - kept[i - 1][0], kept[i][1] - kept[i - 1][1]) for i in range(1, len(kept)))


bad = 0
for level, segs in zip(levels, cs.allsegs):
    segs = [s for s in segs if len(s) >= 2]
    length = sum(thinned_length(s) for s in segs)
    o = ours[level]
    if o["polylines"] != len(segs) or abs(o["length"] - length) > 1e-9 * max(1.0, length):
        print("level %g: rilievo %d polylines %.12f m, matplotlib %d polylines %.12f m"
              % (level, o["polylines"], o["length"], len(segs), length))
        bad += 1
print("%d levels compared, %d differ" % (len(levels), bad))
sys.exit(1 if bad or len(levels) < 20 else 0)
