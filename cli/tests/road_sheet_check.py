#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks `rilievo road sheet` and `rilievo road preview` on the example road: the DXF opens in
ezdxf with no audit error; the project polyline lies on the grade line, its parabola worked
here from the file's grade vertices with the textbook formulas, and spans the vertical curve;
the dashed tangents join the file's grade vertices; the vertical-curve table and the gradient
row say what those formulas give; the SVG parses as XML. Exit statuses of bad input and usage.
Usage: road_sheet_check.py RILIEVO EXAMPLES WORKDIR. Exit 0 when all agree, 1 otherwise, 77
(skipped) without ezdxf (1 under CI=true). Run with /usr/bin/python3 (Debian's python3-ezdxf).
"""
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

try:
    import ezdxf
except ImportError:
    print("ezdxf non disponibile: controllo saltato")
    # CI installs python3-ezdxf: there a missing module is a failure, not a skip.
    sys.exit(1 if os.environ.get("CI") == "true" else 77)

RILIEVO, EXAMPLES, WORK = sys.argv[1:4]
shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def run(*args):
    return subprocess.run([RILIEVO, *args], capture_output=True, text=True)


road = os.path.join(EXAMPLES, "strada.prf")
dxf, svg = os.path.join(WORK, "profilo.dxf"), os.path.join(WORK, "profilo.svg")
r = run("road", "sheet", road, "-o", dxf, "--svg", svg, "--tables", "--radii", "--comments")
check(r.returncode == 0, f"road sheet: {r.returncode} {r.stderr}")

# The grade line of the file: (0, 101), (160, 106), (316.228, 102), a parabola of radius 1500
# at 160; the sheet's datum 95 and scales 1:1000, 1:100: (d, q) -> (d, (q - 95) x 10).
G = [(0.0, 101.0), (160.0, 106.0), (316.228, 102.0)]
i1 = (G[1][1] - G[0][1]) / (G[1][0] - G[0][0])
i2 = (G[2][1] - G[1][1]) / (G[2][0] - G[1][0])
L = 1500 * abs(i2 - i1)
d_ini, d_fin = G[1][0] - L / 2, G[1][0] + L / 2
q_ini = G[1][1] - i1 * L / 2


def grade(d):
    if d <= d_ini:
        return G[0][1] + i1 * d
    if d >= d_fin:
        return G[1][1] + i2 * (d - G[1][0])
    u = d - d_ini
    return q_ini + i1 * u + (i2 - i1) * u * u / (2 * L)


doc = ezdxf.readfile(dxf)
check(len(doc.audit().errors) == 0, "audit")
msp = doc.modelspace()
proj = [e for e in msp if e.dxftype() == "POLYLINE" and e.dxf.layer == "PRF_PROGETTO_0"]
proj.sort(key=lambda e: -len(list(e.points())))
check(len(proj) == 2, f"project polylines: {len(proj)}")
if len(proj) == 2:
    pts = [(p[0], p[1] / 10 + 95) for p in proj[0].points()]
    for d, q in pts:
        check(abs(q - grade(d)) <= 2e-6, f"project point {d} {q} off the grade line ({grade(d)})")
    check(abs(pts[0][0]) < 1e-6 and abs(pts[-1][0] - 316.228) < 1e-6, "project ends")
    inside = [d for d, q in pts if d_ini < d < d_fin]
    check(any(abs(d - d_ini) < 1e-6 for d, q in pts) and any(abs(d - d_fin) < 1e-6 for d, q in pts)
          and len(inside) >= 40, f"curve span: {len(inside)} points inside")
    tang = [(p[0], p[1] / 10 + 95) for p in proj[1].points()]
    check(len(tang) == 3 and all(abs(a[0] - b[0]) < 1e-6 and abs(a[1] - b[1]) < 1e-6 for a, b in zip(tang, G)),
          f"dashed tangents {tang}")

texts = {e.dxf.text for e in msp if e.dxftype() == "TEXT"}
for t in (f"Di = {(i2 - i1) * 100:.2f} %", f"Rv = {1500:.2f} m", f"Lv = {L:.2f} m", f"Lv/2 = {L / 2:.2f} m",
          "3.12 %", "-2.56 %", "TS1", "ST1", "Scala orizzontale 1:1000"):
    check(t in texts, f"text {t!r} missing")
ET.parse(svg)

# A cross section at another scale, and the errors.
r = run("road", "sheet", road, "--section", "S1", "--scale", "200,100", "-o", os.path.join(WORK, "s1.dxf"))
check(r.returncode == 0, f"section: {r.stderr}")
doc = ezdxf.readfile(os.path.join(WORK, "s1.dxf"))
check(len(doc.audit().errors) == 0, "section audit")
texts = {e.dxf.text for e in doc.modelspace() if e.dxftype() == "TEXT"}
check("Scala orizzontale 1:200" in texts and "102.37" in texts, "section texts")
for args, code in ((["--section", "NESSUNA"], 1), (["--scale", "0,100"], 2), (["--scale", "1000"], 2),
                   (["--datum", "x"], 2)):
    out = os.path.join(WORK, "no.dxf")
    r = run("road", "sheet", road, "-o", out, *args)
    check(r.returncode == code and not os.path.exists(out), f"{args}: {r.returncode} {r.stderr}")
r = run("road", "sheet", os.path.join(WORK, "manca.prf"), "-o", os.path.join(WORK, "no.dxf"))
check(r.returncode == 1, f"missing road: {r.returncode}")

# Previews from a road-elements file.
el = os.path.join(WORK, "elementi.txt")
with open(el, "w") as f:
    f.write("RILIEVO-ELEMENTI 1\nSAGOMA SG1\nCORSIE -3.5 3.5\nSCARPE 1.5 1.5 1.5 1.5\n"
            "MURO M1\nDATIMURO 0 2 0.4 0.1 1 0.5\nFOSSO F1\nDATIFOSSO 0.5 0.5 1 1 0\n")
for kind, name, block in (("--ditch", "F1", None), ("--wall", "M1", "MURO"), ("--template", "SG1", None)):
    out = os.path.join(WORK, f"anteprima_{name}.dxf")
    extra = ["--block", block] if block else []
    r = run("road", "preview", el, kind, name, "-o", out, "--svg", out + ".svg", *extra)
    check(r.returncode == 0, f"preview {name}: {r.stderr}")
    doc = ezdxf.readfile(out)
    check(len(doc.audit().errors) == 0, f"preview {name} audit")
    ET.parse(out + ".svg")
    if name == "F1":
        # An unlined ditch: its base chain from (0, 0), 0.5 deep, sides 1:1, bottom 0.5.
        lines = sorted((round(e.dxf.start.x, 6), round(e.dxf.start.y, 6), round(e.dxf.end.x, 6), round(e.dxf.end.y, 6))
                       for e in doc.modelspace() if e.dxftype() == "LINE")
        check(lines == [(0, 0, 0.5, -0.5), (0.5, -0.5, 1.0, -0.5), (1.0, -0.5, 1.5, 0)], f"ditch {lines}")
    if block:
        # Face, top, batter, base and heel of a 3 m wall back to the face's top: 8 sides.
        check(len(list(doc.blocks.get(block))) == 8, "wall outline in its block")
r = run("road", "preview", el, "--wall", "NESSUNO", "-o", os.path.join(WORK, "no.dxf"))
check(r.returncode == 1, f"unknown element: {r.returncode}")
r = run("road", "preview", el, "-o", os.path.join(WORK, "no.dxf"))
check(r.returncode == 2, f"preview usage: {r.returncode}")

# The plan-layout row of A(0, 0) -> V(400, 0) -> C(400, 400) with a circular curve of radius
# 100 at V: a right angle, so the tangent is R tan(45°) = 100 and the arc R π/2. By hand the
# curve runs from 300 to 300 + 50π = 457.08 and the two straights are 300 long. The row's
# texts and its polyline (read with ezdxf) change exactly there, and at the stations of the
# principal points `rilievo road points` gives.
import csv
import io
import math

asse = os.path.join(WORK, "angolo.txt")
with open(asse, "w") as f:
    f.write("A 0 0\nV 400 0 100 0 0\nC 400 400\n")
terreno = os.path.join(WORK, "angolo_terreno.txt")
with open(terreno, "w") as f:
    f.write("0 100\n700 101\n")
strada = os.path.join(WORK, "angolo.prf")
r = run("road", "align", asse, "-o", strada, "--ground", terreno)
check(r.returncode == 0, f"align: {r.stderr}")
r = run("road", "points", strada, "--step", "1000")
punti = {row["name"]: float(row["station"]) for row in csv.DictReader(io.StringIO(r.stdout)) if row["name"]}
irc, frc, fine = 300.0, 300 + 50 * math.pi, 600 + 50 * math.pi
check(abs(punti.get("IRC", -1) - irc) < 1e-6 and abs(punti.get("FRC", -1) - frc) < 1e-6, f"road points {punti}")
dxf = os.path.join(WORK, "angolo.dxf")
r = run("road", "sheet", strada, "-o", dxf)
check(r.returncode == 0, f"sheet: {r.stderr}")
msp = ezdxf.readfile(dxf).modelspace()
riga = sorted((e.dxf.insert.x if e.dxf.halign == 0 else e.dxf.align_point.x, e.dxf.text) for e in msp
              if e.dxftype() == "TEXT" and e.dxf.layer == "PRF_BASE_5"
              and (e.dxf.text.startswith("Rettifilo") or e.dxf.text.startswith("Curva")))
atteso = [(150.0, "Rettifilo L = 300.00"), ((irc + frc) / 2, "Curva n. 1 R = 100.00 Sv = 157.08"),
          ((frc + fine) / 2, "Rettifilo L = 300.00")]
check(len(riga) == 3 and all(abs(a[0] - b[0]) < 1e-6 and a[1] == b[1] for a, b in zip(riga, atteso)),
      f"plan-layout texts {riga}")
# The curve's principal points of `road points`, straight from its output, are where the
# row's line steps: the sheet is 1:1000, one millimetre a metre from station 0.
linee = [e for e in msp if e.dxftype() == "POLYLINE" and e.dxf.layer == "PRF_BASE_5"]
check(len(linee) == 1, f"plan-layout polylines: {len(linee)}")
if linee:
    xs = [round(p[0], 6) for p in linee[0].points()]
    attese = [0, punti.get("IRC"), punti.get("IRC"), punti.get("FRC"), punti.get("FRC"), fine]
    check(len(xs) == 6 and all(abs(a - b) < 1e-6 for a, b in zip(xs, attese)), f"plan-layout line {xs}")
    ys = [round(p[1], 6) for p in linee[0].points()]
    # East, then north: a left turn, drawn below the row's middle.
    check(ys[0] == ys[1] == ys[4] == ys[5] and ys[2] == ys[3] and ys[2] < ys[0], f"plan-layout steps {ys}")

for f in failures:
    print("FALLITO:", f)
print(f"{len(failures)} differenze")
sys.exit(1 if failures else 0)
