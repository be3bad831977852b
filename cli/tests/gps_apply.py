#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""`rilievo gps fit --apply` against an independent fit (numpy and PROJ).

A test set of our own: twelve GPS points around Florence, six of them common
points with local coordinates made by a known similarity of a local TM (plus
centimetre noise) and local heights from a plane geoid. numpy fits the
similarity (and the height plane) on the common points projected on a TM
centred on their mean, as the command does, and applies it to the others:
their local coordinates must agree to 0.1 mm. A residual over --tolerance is
flagged.

usage: gps_apply.py RILIEVO WORKDIR   (exit 77 without numpy or pyproj)
"""
import csv
import math
import os
import random
import shutil
import subprocess
import sys

try:
    import numpy as np
    import pyproj
except ImportError:
    if os.environ.get("CI") == "true":
        raise
    print("numpy or pyproj missing: skipped")
    sys.exit(77)

rilievo, work = sys.argv[1], sys.argv[2]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
env = dict(os.environ, RILIEVO_INI=os.path.join(work, "rilievo.ini"), XDG_DATA_HOME=os.path.join(work, "data"))


def run(rc, *args):
    r = subprocess.run([rilievo, *args], capture_output=True, text=True, env=env)
    if r.returncode != rc:
        sys.exit("rilievo %s: exit %d, expected %d\n%s%s" % (" ".join(args), r.returncode, rc, r.stdout, r.stderr))
    return r.stdout + r.stderr


def tm(lat0, lon0):
    return pyproj.Transformer.from_pipeline(
        "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
        f"+step +proj=tmerc +lat_0={lat0!r} +lon_0={lon0!r} +k=1 +x_0=0 +y_0=0 +ellps=WGS84")


rng = random.Random(29)
gps = []
for k in range(12):
    # The values as the file written below holds them.
    gps.append(("P%d" % (k + 1), round(43.76 + rng.uniform(-0.03, 0.03), 10),
                round(11.25 + rng.uniform(-0.04, 0.04), 10), round(120 + rng.uniform(-20, 20), 4), 1.6))
common = gps[:6]
base = tm(43.75, 11.24)
w = 23.1 * math.pi / 200
local = {}
for name, lat, lon, h, ant in common:
    e, n = base.transform(lon, lat)
    local[name] = (3000 + 0.99998 * (e * math.cos(w) - n * math.sin(w)) + rng.uniform(-0.02, 0.02),
                   7000 + 0.99998 * (e * math.sin(w) + n * math.cos(w)) + rng.uniform(-0.02, 0.02),
                   h - ant - (46.8 + 1e-5 * e - 2e-5 * n) + rng.uniform(-0.01, 0.01))

pts = os.path.join(work, "gps.csv")
with open(pts, "w") as f:
    for name, lat, lon, h, ant in gps:
        f.write(f"{name},{lat:.10f},{lon:.10f},{h:.4f},{ant},1,OR.QU,\n")
comuni = os.path.join(work, "comuni.csv")
with open(comuni, "w") as f:   # the coordinate list as `reduce` writes it
    f.write("nome,est,nord,quota,codice\n")
    for name, (X, Y, Z) in local.items():
        f.write(f"{name},{X:.4f},{Y:.4f},{Z:.4f},\n")
book = os.path.join(work, "libro.gps")
run(0, "gps", "import", pts, "-o", book)
out_csv = os.path.join(work, "applicati.csv")
text = run(0, "gps", "fit", book, "--common", comuni, "--apply", "--heights", "--tolerance", "0.015", "--csv", out_csv)

# The independent fit, on the coordinates as written (4 decimals).
loc = {k: tuple(round(v, 4) for v in xyz) for k, xyz in local.items()}
used = [g for g in gps if g[0] in loc]
t = tm(float(np.mean([g[1] for g in used])), float(np.mean([g[2] for g in used])))
A, b = [], []
for name, lat, lon, h, ant in used:
    e, n = t.transform(lon, lat)
    A += [[1, 0, e, -n], [0, 1, n, e]]
    b += [loc[name][0], loc[name][1]]
x0, y0, sa, sb = np.linalg.lstsq(np.array(A), np.array(b), rcond=None)[0]
A, b = [], []
for name, lat, lon, h, ant in used:
    e, n = t.transform(lon, lat)
    A.append([1, e, n])
    b.append(h - ant - loc[name][2])
ca, cb, cc = np.linalg.lstsq(np.array(A), np.array(b), rcond=None)[0]

with open(out_csv, newline="") as f:
    rows = {r["nome"]: r for r in csv.DictReader(f)}
assert len(rows) == len(gps), rows.keys()
worst = 0.0
flagged = 0
for name, lat, lon, h, ant in gps:
    e, n = t.transform(lon, lat)
    X, Y = x0 + sa * e - sb * n, y0 + sb * e + sa * n
    H = h - ant - (ca + cb * e + cc * n)
    r = rows[name]
    for got, want in ((r["est"], X), (r["nord"], Y), (r["quota"], H)):
        worst = max(worst, abs(float(got) - want))
    if name in loc:
        re, rn, rh = loc[name][0] - X, loc[name][1] - Y, loc[name][2] - H
        for got, want in ((r["res_e"], re), (r["res_n"], rn), (r["res_h"], rh)):
            worst = max(worst, abs(float(got) - want))
        if max(math.hypot(re, rn), abs(rh)) > 0.015 + 1e-4:
            flagged += 1
            assert f"punto {name}: scarto" in text, (name, text)
    else:
        assert r["res_e"] == r["res_n"] == r["res_h"] == "", r
assert worst <= 1e-4, "largest difference %.6f m" % worst
assert flagged > 0, "no residual over the tolerance: the test set does not exercise it"
# The book keeps the local coordinates: the next command reads them.
again = run(0, "tin", book, "--json")
assert '"points": 12' in again, again
print("12 points within %.2e m of numpy; %d common points flagged" % (worst, flagged))

# The map shift: computed against Gauss-Boaga (EPSG:3003, map points a few
# decimetres off), it must not move the points converted later into UTM.
gb = pyproj.Transformer.from_crs("EPSG:4326", "EPSG:3003", always_xy=True)
mappa = os.path.join(work, "mappa.csv")
with open(mappa, "w") as f:
    for name, lat, lon, h, ant in common:
        E, N = gb.transform(lon, lat)
        f.write(f"{name},{E + 0.4:.4f},{N - 0.3:.4f}\n")
book2 = os.path.join(work, "shift.gps")
run(0, "gps", "import", pts, "-o", book2)
run(0, "gps", "shift", book2, "--common", mappa, "--to", "EPSG:3003")
utm_csv = os.path.join(work, "utm.csv")
text = run(0, "gps", "transform", book2, "--to", "EPSG:32632", "--csv", utm_csv)
assert "spostamento non applicato: calcolato per EPSG:3003" in text, text
utm = pyproj.Transformer.from_crs("EPSG:4326", "EPSG:32632", always_xy=True)
with open(utm_csv, newline="") as f:
    got = {r["name"]: r for r in csv.DictReader(f)}
worst_utm = 0.0
for name, lat, lon, h, ant in gps:
    E, N = utm.transform(lon, lat)
    worst_utm = max(worst_utm, abs(float(got[name]["E"]) - E), abs(float(got[name]["N"]) - N))
assert worst_utm <= 1e-4, "UTM moved by the Gauss-Boaga shift: %.4f m" % worst_utm
print("UTM after a Gauss-Boaga shift within %.2e m of PROJ" % worst_utm)
