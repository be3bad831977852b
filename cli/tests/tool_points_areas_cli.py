#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""`rilievo tool` with the point construction and area tools, end to end.

Usage: tool_points_areas_cli.py RILIEVO
Each case writes a script of events (and a drawing made with ezdxf when it
needs one), runs the tool and checks its JSON against values computed here:
exact fractions for areas, shapely for the division, textbook formulas for
points and polar figures.
"""
import json
import math
import os
import subprocess
import sys
import tempfile
from fractions import Fraction

import ezdxf
from shapely.geometry import LineString, Polygon
from shapely.ops import split

RILIEVO = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="rilievo_tool_")
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def run(tool, script, *args, expect=0):
    path = os.path.join(TMP, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    r = subprocess.run([RILIEVO, "tool", tool, "--script", path, *args], capture_output=True, text=True)
    check(r.returncode == expect, f"{tool}: exit {r.returncode}, expected {expect}: {r.stderr}")
    out = json.loads(r.stdout) if r.stdout.strip() else None
    if out is not None and expect == 0:
        check(out["ended"] and out["default_restored"] and out["events_open"] == 0
              and out["tools_made"] == out["tools_deleted"], f"{tool}: invariants {out}")
    return out


def drawing(name, build):
    doc = ezdxf.new("R12")
    build(doc.modelspace())
    path = os.path.join(TMP, name)
    doc.saveas(path)
    return path


def near(a, b, tol):
    return a is not None and abs(a - b) <= tol


# A parcel at national-grid coordinates (Gauss-Boaga), clicked with a
# repeated vertex and closed on the first one.
PARCEL = [(1523456.123, 4987654.321), (1523501.457, 4987611.004), (1523560.999, 4987650.750),
          (1523512.301, 4987702.118)]


def exact_area(pts):
    p = [(Fraction(x), Fraction(y)) for x, y in pts]
    n = len(p)
    return abs(sum(p[i][0] * p[(i + 1) % n][1] - p[(i + 1) % n][0] * p[i][1] for i in range(n))) / 2


def outline(pts):
    s = "".join(f"point {x!r} {y!r}\n" for x, y in pts)
    return f"point {pts[0][0]!r} {pts[0][1]!r}\n" + s + f"point {pts[0][0]!r} {pts[0][1]!r}\nend\n"


# --- area: exact fractions of the coordinates as doubles ---
report = os.path.join(TMP, "area.txt")
out = run("area", outline(PARCEL), "--file", report)
a = exact_area(PARCEL)
check(near(out["report"]["area"], float(a), 1e-9), f"area {out['report']}")
per = sum(math.hypot(PARCEL[(i + 1) % 4][0] - PARCEL[i][0], PARCEL[(i + 1) % 4][1] - PARCEL[i][1]) for i in range(4))
check(near(out["report"]["perimeter"], per, 1e-9), f"perimeter {out['report']}")
check(out["report"]["vertices"] == 4, "vertices merged")
check("Area (mq):" in open(report, encoding="cp1252").read(), "area report written")

# --- area and divide-area: an outline crossing itself is refused (exit 1) ---
# A bowtie's shoelace sum is 0 and a lopsided one's the difference of its
# lobes; shapely agrees the ring is not simple.
for bow in ([(0, 0), (10, 10), (10, 0), (0, 10)], [(0, 0), (20, 10), (20, 0), (0, 10)]):
    check(not Polygon(bow).is_valid, f"shapely: {bow} crosses itself")
    rep_path = os.path.join(TMP, "bow.txt")
    out = run("area", outline(bow), "--file", rep_path, expect=1)
    check(out["report"] == {} and not os.path.exists(rep_path), f"no area for a bowtie: {out}")
    check(len(out["messages"]) == 1 and "interseca" in out["messages"][0], f"bowtie told: {out['messages']}")
    out = run("divide-area", "dialog FDlgFrazArea mode=0 value=30\n" + outline(bow) + "pickat 5 0\n", expect=1)
    check(out["created"] == [] and out["report"] == {} and out["ended"], f"no division of a bowtie: {out}")

# --- area: a script ending with the tool still running ---
run("area", "point 0 0\npoint 10 0\n", expect=1)

# --- divide-area: parallel to the first side, 1000 m²; shapely splits again ---
mid = ((PARCEL[0][0] + PARCEL[1][0]) / 2, (PARCEL[0][1] + PARCEL[1][1]) / 2)
out = run("divide-area", "dialog FDlgFrazArea mode=0 mode2=0 value=1000\n" + outline(PARCEL)
          + f"pickat {mid[0]!r} {mid[1]!r}\n")
rep = out["report"]
x0, y0 = PARCEL[0]
poly = Polygon([(x - x0, y - y0) for x, y in PARCEL])
(ax, ay, _), (bx, by, _) = rep["line"]
dx, dy = (bx - ax) * 1e-6, (by - ay) * 1e-6
pieces = list(split(poly, LineString([(ax - x0 - dx, ay - y0 - dy), (bx - x0 + dx, by - y0 + dy)])).geoms)
check(len(pieces) == 2, "the line splits the parcel in two")
side = LineString([(0, 0), (PARCEL[1][0] - x0, PARCEL[1][1] - y0)])
pieces.sort(key=lambda g: -g.boundary.intersection(side).length)
whole = float(a)
check(near(rep["parts"][0], 1000, 1e-9 * whole) and near(pieces[0].area, 1000, 1e-9 * whole),
      f"part cut off {rep['parts']} {pieces[0].area}")
check(near(rep["parts"][0] + rep["parts"][1], whole, 1e-9 * whole), "parts sum to the whole")
check(near(pieces[1].area, rep["parts"][1], 1e-9 * whole), "shapely's rest")
check([c["kind"] for c in out["created"]] == ["line"], f"one line created: {out['created']}")

# --- divide-area: a value over the whole leaves nothing ---
out = run("divide-area", "dialog FDlgFrazArea mode=0 value=99999\n" + outline(PARCEL)
          + f"pickat {mid[0]!r} {mid[1]!r}\n")
check(out["created"] == [] and len(out["messages"]) == 1, f"impossible division: {out}")

# --- points-along: a line from (0, 0, 100) to (35, 0, 135), picked near its start ---
line = drawing("line.dxf", lambda m: m.add_line((0, 0, 100), (35, 0, 135)))
out = run("points-along", "dialog FDlgDistrPtSuLin spacing=10 numbering=1 prefix=P\npickat 1 0\n",
          "--drawing", line, "-o", os.path.join(TMP, "out.dxf"))
ins = [c for c in out["created"] if c["kind"] == "insert"]
check([c.get("name") for c in ins] == ["P-1", "P-2", "P-3"], f"names {ins}")
for k, c in enumerate(ins, 1):
    check(near(c["points"][0][0], 10 * k, 1e-12) and near(c["points"][0][2], 100 + 10 * k, 1e-12), f"point {c}")
check(os.path.exists(os.path.join(TMP, "out.dxf")), "drawing written")
out = run("points-along", "dialog FDlgDistrPtSuLin spacing=0\npickat 1 0\n", "--drawing", line)
check(out["created"] == [] and any("Spaziatura" in m for m in out["messages"]), f"spacing 0 refused: {out}")

# --- point-angle-distance: each quadrant from a line to the north-east ---
script = "point 100 200\npoint 110 210\n"
cases = [(50, 10), (150, 7), (250, 3), (350, 12)]
for ang, dist in cases:
    script += f"dialog FDlgInputDatiPtAngDis angle={ang} distance={dist}\n"
script += "end\n"
out = run("point-angle-distance", script)
pts = [c["points"][0] for c in out["created"] if c["kind"] == "point"]
check(len(pts) == 4, f"four points: {out['created']}")
for (ang, dist), p in zip(cases, pts):
    d = math.atan2(10, 10) + ang * math.pi / 200
    check(near(p[0], 100 + dist * math.sin(d), 1e-9) and near(p[1], 200 + dist * math.cos(d), 1e-9), f"{ang}: {p}")

# --- polar: station and two points of a drawing ---
def points(m):
    m.add_point((1000, 2000, 50))
    m.add_point((1010, 2000, 52.5))
    m.add_point((990, 1990, 40))
pts = drawing("points.dxf", points)
out = run("polar", "pickat 1000 2000\npickat 1010 2000\npickat 990 1990\nrbutton\n", "--drawing", pts)
rows = out["report"].get("points", [])
check(len(rows) == 2, f"two rows: {out['report']}")
if len(rows) == 2:
    check(near(rows[0]["distance"], 10, 1e-9) and near(rows[0]["direction"], 100, 1e-9)
          and near(rows[0]["height_difference"], 2.5, 1e-9), f"east row {rows[0]}")
    check(near(rows[1]["distance"], math.hypot(10, 10), 1e-9) and near(rows[1]["direction"], 250, 1e-9),
          f"south-west row {rows[1]}")

if failures:
    sys.exit(1)
print("ok")
