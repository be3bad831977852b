#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks `rilievo road sheet --section` on sections made by `rilievo road sections`: a planar
ground z = 100 + 0.1 x, a road north along x = 0 with its grade at 101, a template of lanes
-3.5..3.5 at the grade height with 1:1.5 slopes down to the ground. The slope feet are worked
here from the plane and the slope; the sheet read back with ezdxf must show the template and
slopes, the ground line and the axis where the placement rule puts them, and with --areas the
fill area of every section (the trapezoids of the project - ground differences). Usage:
road_section_sheet_check.py RILIEVO WORKDIR. Exit 0 when all agree, 1 otherwise, 77 (skipped)
without ezdxf. Run with /usr/bin/python3 (Debian's python3-ezdxf).
"""
import os
import shutil
import subprocess
import sys

try:
    import ezdxf
except ImportError:
    print("ezdxf non disponibile: controllo saltato")
    # CI installs the oracle: there a missing module is a failure, not a skip.
    sys.exit(1 if os.environ.get("CI") == "true" else 77)

RILIEVO, WORK = sys.argv[1:3]
shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def run(*args):
    return subprocess.run([RILIEVO, *args], capture_output=True, text=True)


def ground(x):
    return 100 + 0.1 * x


# The terrain: a 21 x 21 grid every 10 m over x -100..100, y -50..150.
lines = ["OFF", "441 800 0"]
for j in range(21):
    for i in range(21):
        x, y = -100 + 10 * i, -50 + 10 * j
        lines.append(f"{x} {y} {ground(x):.1f}")
for j in range(20):
    for i in range(20):
        a = j * 21 + i
        lines += [f"3 {a} {a + 1} {a + 22}", f"3 {a} {a + 22} {a + 21}"]
tin = os.path.join(WORK, "piano.off")
with open(tin, "w") as f:
    f.write("\n".join(lines) + "\n")
road = os.path.join(WORK, "road.prf")
with open(road, "w") as f:
    f.write("RILIEVO-PROFILI 1\nPRF 1 1 ROAD\nV 1 0 0 100 0 A\nV 1 0 100 100 100 B\n"
            "PRG 1\nPV 51 0 101 -\nPV 51 100 101 -\nFINE\n")
el = os.path.join(WORK, "el.txt")
with open(el, "w") as f:
    f.write("RILIEVO-ELEMENTI 1\nSAGOMA T7\nCORSIE -3.5 3.5\nSCARPE 1.5 1.5 1.5 1.5\n")
r = run("road", "sections", road, "--tin", tin, "--interval", "20", "--elements", el, "--template", "T7")
check(r.returncode == 0, f"road sections: {r.returncode} {r.stderr}")

# Slope feet: 101 - (|o| - 3.5) / 1.5 = 100 + 0.1 o, so o = -5 / 0.85 left and 5 / 1.15 right.
left, right = -5 / 0.85, 5 / 1.15
template = [(left, ground(left)), (-3.5, 101.0), (0.0, 101.0), (3.5, 101.0), (right, ground(right))]
# Fill between the formation and the ground, by trapezoids of the differences.
diffs = [(o, z - ground(o)) for o, z in template]
fill = sum((b[0] - a[0]) * (a[1] + b[1]) / 2 for a, b in zip(diffs, diffs[1:]))


def near(a, b, tol=1e-6):
    return abs(a - b) <= tol


# Default scales 1:1000 along, 1:100 across, datum 95: (o, z) -> (o + 10, (z - 95) x 10).
out = os.path.join(WORK, "s2.dxf")
r = run("road", "sheet", road, "--section", "S2-ROAD", "--datum", "95", "-o", out, "--svg", out + ".svg")
check(r.returncode == 0, f"section sheet: {r.returncode} {r.stderr}")
if r.returncode == 0:
    doc = ezdxf.readfile(out)
    check(len(doc.audit().errors) == 0, "section audit")
    msp = doc.modelspace()
    proj = [[(p[0], p[1]) for p in e.points()] for e in msp
            if e.dxftype() == "POLYLINE" and e.dxf.layer == "PRF_PROGETTO_0"]
    want = [(o + 10, (z - 95) * 10) for o, z in template]
    check(len(proj) == 1 and len(proj[0]) == len(want)
          and all(near(a[0], b[0]) and near(a[1], b[1]) for a, b in zip(proj[0], want)),
          f"template and slopes {proj} != {want}")
    # The ground line joins the section's ground vertices at the lane edges, axis and ends.
    ground_pts = [(o + 10, (ground(o) - 95) * 10) for o in (-10, -3.5, 0, 3.5, 10)]
    segs = [((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)) for e in msp
            if e.dxftype() == "LINE" and e.dxf.layer == "PRF_BASE_3" and not near(e.dxf.start.x, e.dxf.end.x)]
    check(len(segs) == 4 and all(near(s[0][0], a[0]) and near(s[0][1], a[1]) and near(s[1][0], b[0])
                                 and near(s[1][1], b[1]) for s, a, b in zip(sorted(segs), ground_pts, ground_pts[1:])),
          f"ground line {sorted(segs)}")
    # The axis: a vertical dash-dot line from the template at the axis upward.
    axis = [e for e in msp if e.dxftype() == "LINE" and near(e.dxf.start.x, 10) and near(e.dxf.end.x, 10)
            and near(e.dxf.start.y, (101 - 95) * 10) and e.dxf.end.y > e.dxf.start.y]
    check(len(axis) == 1 and axis[0].dxf.linetype == "DASHDOTX2", f"axis line: {len(axis)}")

# At 1:100 both ways with the areas row: the fill of the one block, centred in it.
out = os.path.join(WORK, "s2_aree.dxf")
r = run("road", "sheet", road, "--section", "S2-ROAD", "--scale", "100,100", "--areas", "-o", out)
check(r.returncode == 0, f"section sheet with areas: {r.returncode} {r.stderr}")
if r.returncode == 0:
    doc = ezdxf.readfile(out)
    texts = {e.dxf.text: e.dxf.insert for e in doc.modelspace() if e.dxftype() == "TEXT"}
    check("Aree" in texts, "areas title")
    t = f"{fill:.2f}"
    check(t in texts and (left + 10) * 10 < texts[t][0] < (right + 10) * 10, f"area {t} missing or misplaced")

# The road's sheet with the areas row: cut 0 and the fill at each of the six sections.
out = os.path.join(WORK, "strada_aree.dxf")
r = run("road", "sheet", road, "--areas", "-o", out)
check(r.returncode == 0, f"road sheet with areas: {r.returncode} {r.stderr}")
if r.returncode == 0:
    doc = ezdxf.readfile(out)
    check(len(doc.audit().errors) == 0, "road audit")
    at = sorted(round(e.dxf.insert[0], 6) for e in doc.modelspace()
                if e.dxftype() == "TEXT" and e.dxf.text == f"S 0.00 R {fill:.2f}")
    check(at == [0, 20, 40, 60, 80, 100], f"road areas at {at}")

for f in failures:
    print("FALLITO:", f)
print(f"{len(failures)} differenze")
sys.exit(1 if failures else 0)
