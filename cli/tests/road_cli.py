#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""rilievo road end to end: an axis with one plain circular curve on a planar
terrain model, checked against the curve's hand geometry (tangent length
T = R tan(D/2), arc from V - T along the first straight), the plane's heights,
the parabola z_T + i1 u + (i2 - i1) u^2 / (2L) of the grade, and the exit
statuses of bad input and usage errors.
Usage: road_cli.py RILIEVO OUTDIR"""
import csv
import io
import math
import os
import subprocess
import sys

rilievo, out = sys.argv[1], sys.argv[2]
os.makedirs(out, exist_ok=True)
fails = []


def run(expect, *args):
    r = subprocess.run([rilievo, "road", *args], capture_output=True, text=True)
    if r.returncode != expect:
        fails.append(f"road {' '.join(args)}: exit {r.returncode}, expected {expect}\n{r.stdout}{r.stderr}")
    return r


def write(name, text):
    p = os.path.join(out, name)
    with open(p, "w") as f:
        f.write(text)
    return p


def near(what, got, want, tol):
    if abs(got - want) > tol:
        fails.append(f"{what}: {got!r}, expected {want!r} (tolerance {tol})")


def plane(x, y):
    return 120 + 0.025 * x - 0.015 * y


# Planar terrain: a 10 m grid over 600 x 600 m.
tin = write("piano.xyz", "".join(f"{i * 10} {j * 10} {plane(i * 10, j * 10)!r}\n" for j in range(61) for i in range(61)))
# A(50,100) -> V(350,100) -> C: left turn of D = 60 gon, arc R = 200.
D = 60 * math.pi / 200
R = 200.0
C = (350 + 220 * math.cos(D), 100 + 220 * math.sin(D))
axis = write("asse.txt", f"# asse di prova\nA 50 100\nV 350 100 {R} 0 0\nC {C[0]!r} {C[1]!r}\n")
road = os.path.join(out, "strada.txt")
run(0, "align", axis, "-o", road, "--tin", tin)
T = R * math.tan(D / 2)
irc, frc = 300 - T, 300 - T + R * D
total = frc + 220 - T

# Points every 25 m and at the principal points.
r = run(0, "points", road, "--step", "25")
rows = list(csv.DictReader(io.StringIO(r.stdout)))
if not rows or list(rows[0].keys()) != ["name", "station", "east", "north", "azimuth", "curvature"]:
    fails.append("points: header " + r.stdout[:80])
names = {row["name"]: row for row in rows if row["name"]}
near("IRC station", float(names["IRC"]["station"]), irc, 2e-6)
near("FRC station", float(names["FRC"]["station"]), frc, 2e-6)
near("end station", float(rows[-1]["station"]), total, 2e-6)
near("IRC east", float(names["IRC"]["east"]), 350 - T, 2e-6)
near("FRC north", float(names["FRC"]["north"]), 100 + T * math.sin(D), 2e-6)
near("azimuth on the first straight", float(rows[1]["azimuth"]), 100, 1e-6)
near("azimuth after the curve", float(rows[-1]["azimuth"]), 100 - 60, 1e-6)
mid = [row for row in rows if row["station"] == "200.000000"][0]
near("curvature on the arc (left: negative)", float(mid["curvature"]), -1 / R, 1e-9)
ang = (200 - irc) / R
near("arc point east", float(mid["east"]), 350 - T + R * math.sin(ang), 2e-6)
near("arc point north", float(mid["north"]), 100 + R - R * math.cos(ang), 2e-6)
if len(rows) != int(total // 25) + 1 + 1 + 2:
    fails.append(f"points: {len(rows)} rows")

# Stations: on the first straight, on the arc's normal, beyond the end.
ang = 0.4
pts = write("punti.txt", f"P1 120 95\nP2 {350 - T + (R - 7) * math.sin(ang)!r} {100 + R - (R - 7) * math.cos(ang)!r}\n"
                         f"P3 {C[0] + 50 * math.cos(D)!r} {C[1] + 50 * math.sin(D)!r}\n")
r = run(0, "station", road, pts)
rows = list(csv.DictReader(io.StringIO(r.stdout)))
near("P1 station", float(rows[0]["station"]), 70, 1e-6)
near("P1 offset (right)", float(rows[0]["offset"]), 5, 1e-6)
near("P2 station", float(rows[1]["station"]), irc + R * ang, 1e-6)
near("P2 offset (left)", float(rows[1]["offset"]), -7, 1e-6)
if rows[2]["station"] != "" or rows[2]["offset"] != "":
    fails.append("P3 beyond the end has a station: " + str(rows[2]))

# Grade with a parabola, then the profile.
grade = write("livelletta.txt", f"0 121\n200 125 3000\n{total!r} 122\n")
run(0, "grade", road, grade)
r = run(0, "profile", road, "--step", "5")
rows = list(csv.DictReader(io.StringIO(r.stdout)))
i1, i2 = 4 / 200, -3 / (total - 200)
L = 3000 * abs(i2 - i1)
dT, zT = 200 - L / 2, 125 - i1 * L / 2
for row in rows:
    d = float(row["station"])
    if dT <= d <= dT + L:
        u = d - dT
        near(f"grade at {d}", float(row["grade"]), zT + i1 * u + (i2 - i1) * u * u / (2 * L), 2e-6)
    if d <= irc:
        near(f"ground at {d}", float(row["ground"]), plane(50 + d, 100), 2e-6)

# Errors: nothing written, and usage errors.
bad = os.path.join(out, "non_scritta.txt")
run(1, "align", write("rotto.txt", "A 0 0\nB 100 x\n"), "-o", bad)
run(1, "align", write("largo.txt", "A 0 0\nB 100 0 5000\nC 100 100\n"), "-o", bad)
run(1, "align", write("estremo.txt", "A 0 0 100\nB 100 0\nC 100 100\n"), "-o", bad)
run(1, "align", axis, "-o", bad, "--ground", write("terreno.txt", "0 100\n99999 3\n"))
if os.path.exists(bad):
    fails.append("a refused road was written")
run(1, "grade", road, write("livelletta2.txt", "0 121\n0.005 122\n300 123\n"))
run(1, "grade", road, write("livelletta3.txt", "0 121 500\n100 122\n300 123\n"))
run(1, "grade", road, write("livelletta4.txt", "0 121\n100 122 100000\n300 123\n"))
run(1, "grade", road, write("livelletta5.txt", "0 121\n"))
# A step not above 0.006 would never end (or end in no time): refused as usage.
for cmd in ("points", "profile"):
    for step in ("0.006", "0.0059", "0", "-1", "1e-300", "abc", "nan", "inf"):
        run(2, cmd, road, "--step", step)
    run(0, cmd, road, "--step", "0.0061", "-o", os.path.join(out, cmd + "_fine.csv"))
run(2, "align", axis)
run(2, "bogus")
r = run(0, "align", "--help")
if "NOME E N" not in r.stdout:
    fails.append("align --help: " + r.stdout)

# Ground from a file: a point at a vertex's station gives it its height.
gr = os.path.join(out, "strada_g.txt")
run(0, "align", axis, "-o", gr, "--ground", write("terreno2.txt", "0 99.5\n100 101\n"))
r = run(0, "profile", gr, "--step", "50")
rows = list(csv.DictReader(io.StringIO(r.stdout)))
near("ground at 0", float(rows[0]["ground"]), 99.5, 1e-9)
near("ground at 50", float(rows[1]["ground"]), 100.25, 1e-9)

# The model as an OFF file gives the same road; the plan drawing names its layers and points.
off = os.path.join(out, "piano.off")
subprocess.run([rilievo, "tin", tin, "--off", off], capture_output=True)
road2 = os.path.join(out, "strada_off.txt")
dxf = os.path.join(out, "pianta.dxf")
run(0, "align", axis, "-o", road2, "--tin", off, "--dxf", dxf)
a = run(0, "profile", road, "--step", "7").stdout
b = run(0, "profile", road2, "--step", "7").stdout
if a.split("\n")[0] != b.split("\n")[0] or [l.split(",")[1] for l in a.split()[1:]] != [l.split(",")[1] for l in b.split()[1:]]:
    fails.append("the OFF model gives another ground profile")
with open(dxf, encoding="latin-1") as f:
    text = f.read()
for fragment in ("STRA_ASSE", "STRA_NOMI_RAC", "IRC", "FRC", "R=200"):
    if fragment not in text:
        fails.append("pianta.dxf has no " + fragment)

if fails:
    print("\n".join(fails))
    sys.exit(1)
print("rilievo road: all checks passed")
