#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks `rilievo dxf render` against drawings made here with ezdxf: the SVG parses as XML,
holds one element per drawn entity (inserts and arrays expanded, hidden layers left out) and
places each at the point ezdxf gives, with the y axis pointing north, fitted to the drawing's
extents; colours by layer and by block resolved, and the colour numbers against ezdxf's table.
Usage: render_check.py RILIEVO WORKDIR. Exit 0 when all agree, 1 otherwise, 77 (skipped)
without ezdxf. Run with /usr/bin/python3 (Debian's python3-ezdxf).
"""
import math
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

try:
    import ezdxf
    from ezdxf.colors import aci2rgb
    from ezdxf.enums import TextEntityAlignment
except ImportError:
    print("ezdxf non disponibile: controllo saltato")
    # CI installs the oracle: there a missing module is a failure, not a skip.
    sys.exit(1 if os.environ.get("CI") == "true" else 77)

RILIEVO, WORK = sys.argv[1], sys.argv[2]
os.makedirs(WORK, exist_ok=True)
NS = "{http://www.w3.org/2000/svg}"
failures = []
X0, Y0 = 1500000.0, 4900000.0


def check(cond, what):
    if not cond:
        failures.append(what)


def render(doc, name):
    dxf = os.path.join(WORK, name + ".dxf")
    svg = os.path.join(WORK, name + ".svg")
    doc.saveas(dxf)
    if os.path.exists(svg):
        os.remove(svg)
    r = subprocess.run([RILIEVO, "dxf", "render", dxf, svg], capture_output=True, text=True)
    check(r.returncode == 0, f"{name}: exit {r.returncode}: {r.stderr}")
    root = ET.parse(svg).getroot()  # raises on a file that is not XML
    ox, oy = (float(v) for v in root.get("data-origin").split())
    return root, ox, oy


def elements(root, tag):
    return [e for e in root.iter(NS + tag)]


def near(a, b, tol=1e-3):
    return abs(a - b) <= tol


# --- A drawing with every kind the picture shows -----------------------------------------
doc = ezdxf.new("R2000")
msp = doc.modelspace()
doc.layers.add("ROSSO", color=1)
doc.layers.add("SPENTO", color=3).off()
doc.layers.add("GELO", color=4).freeze()
# The frame gives the extents: 100 x 50 from (X0, Y0).
msp.add_lwpolyline([(X0, Y0), (X0 + 100, Y0), (X0 + 100, Y0 + 50), (X0, Y0 + 50)], close=True)
lines = [((X0 + 10, Y0 + 10), (X0 + 20, Y0 + 15)), ((X0 + 30, Y0 + 40), (X0 + 35, Y0 + 12))]
for a, b in lines:
    msp.add_line(a, b, dxfattribs={"layer": "ROSSO"})
msp.add_line((X0 + 1, Y0 + 1), (X0 + 2, Y0 + 2), dxfattribs={"layer": "SPENTO"})
msp.add_line((X0 + 1, Y0 + 1), (X0 + 2, Y0 + 3), dxfattribs={"layer": "GELO"})
msp.add_circle((X0 + 50, Y0 + 25), 4, dxfattribs={"color": 5})
msp.add_arc((X0 + 60, Y0 + 25), 3, 0, 90)
msp.add_point((X0 + 70, Y0 + 5))
t1 = msp.add_text("P1 & <x>", dxfattribs={"height": 1.5, "rotation": 30})
t1.set_placement((X0 + 80, Y0 + 30), align=TextEntityAlignment.MIDDLE_CENTER)
msp.add_text("Q2", dxfattribs={"height": 2.0, "width": 0.8}).set_placement((X0 + 5, Y0 + 45))
msp.add_text("R3", dxfattribs={"height": 1.0}).set_placement((X0 + 90, Y0 + 20), align=TextEntityAlignment.TOP_RIGHT)
msp.add_lwpolyline([(X0 + 10, Y0 + 30), (X0 + 20, Y0 + 30), (X0 + 20, Y0 + 40)], dxfattribs={"const_width": 0.5})
# Widths that change: each segment a filled quadrilateral.
msp.add_lwpolyline([(X0 + 40, Y0 + 45, 0.2, 1.0), (X0 + 50, Y0 + 45, 1.0, 0.2), (X0 + 60, Y0 + 48, 0, 0)],
                   format="xyse")
msp.add_ellipse((X0 + 75, Y0 + 40), major_axis=(5, 0), ratio=0.5)
msp.add_3dface([(X0 + 85, Y0 + 5, 0), (X0 + 95, Y0 + 5, 0), (X0 + 95, Y0 + 10, 0), (X0 + 85, Y0 + 10, 0)])
staz = doc.blocks.new("STAZ")
staz.add_circle((0, 0), 1, dxfattribs={"color": 0})
staz.add_line((-1, 0), (1, 0))
staz.add_attdef("NOME", (0.5, 1.2), dxfattribs={"height": 0.3})
ins = msp.add_blockref("STAZ", (X0 + 40, Y0 + 20), dxfattribs={"rotation": 90, "xscale": 2, "yscale": 2, "color": 2})
ins.add_auto_attribs({"NOME": "S1"})
arr = msp.add_blockref("STAZ", (X0 + 5, Y0 + 5), dxfattribs={"layer": "ROSSO"})
arr.grid(size=(2, 3), spacing=(4, 3))  # 2 rows 4 apart, 3 columns 3 apart
root, ox, oy = render(doc, "kinds")

margin = 0.02 * 100
check(near(ox, X0 - margin) and near(oy, Y0 + 50 + margin), f"origin {ox} {oy}")
vb = [float(v) for v in root.get("viewBox").split()]
check(near(vb[2], 100 + 2 * margin) and near(vb[3], 50 + 2 * margin), f"viewBox {vb}")


def px(x):
    return x - ox


def py(y):
    return oy - y


svg_lines = elements(root, "line")
# Two lines on ROSSO, the block's line once per insert (1 + 6 array copies); hidden layers none.
check(len(svg_lines) == 2 + 7, f"lines: {len(svg_lines)}")
for a, b in lines:
    hit = [e for e in svg_lines if near(float(e.get("x1")), px(a[0])) and near(float(e.get("y1")), py(a[1]))
           and near(float(e.get("x2")), px(b[0])) and near(float(e.get("y2")), py(b[1]))]
    check(len(hit) == 1 and hit[0].get("stroke") == "#ff0000", f"line {a}-{b}: {hit}")
circles = [e for e in elements(root, "circle") if e.get("class") != "point"]
points = [e for e in elements(root, "circle") if e.get("class") == "point"]
check(len(points) == 1 and near(float(points[0].get("cx")), px(X0 + 70)) and near(float(points[0].get("cy")), py(Y0 + 5)),
      "point")
# The circle, the station's (scale 2 about the insert point) and six array copies.
check(len(circles) == 1 + 1 + 6, f"circles: {len(circles)}")
check(any(near(float(c.get("cx")), px(X0 + 50)) and near(float(c.get("cy")), py(Y0 + 25)) and near(float(c.get("r")), 4)
          and c.get("stroke") == "#0000ff" for c in circles), "circle")
station = [c for c in circles if near(float(c.get("cx")), px(X0 + 40)) and near(float(c.get("cy")), py(Y0 + 20))]
check(len(station) == 1 and near(float(station[0].get("r")), 2) and station[0].get("stroke") == "#ffff00",
      f"by-block circle: {[c.attrib for c in station]}")
for row in range(2):
    for col in range(3):
        cx, cy = X0 + 5 + col * 3, Y0 + 5 + row * 4
        check(sum(1 for c in circles if near(float(c.get("cx")), px(cx)) and near(float(c.get("cy")), py(cy))
                  and c.get("stroke") == "#ff0000") == 1, f"array copy {row},{col}")
arcs = elements(root, "path")
check(len(arcs) == 1, f"arcs: {len(arcs)}")
if arcs:
    d = arcs[0].get("d").split()
    # From angle 0 to 90 counter-clockwise: (63, 25) to (60, 28).
    check(near(float(d[1]), px(X0 + 63)) and near(float(d[2]), py(Y0 + 25)) and near(float(d[9]), px(X0 + 60))
          and near(float(d[10]), py(Y0 + 28)) and d[6:9] == ["0", "0", "0"], f"arc {d}")

texts = {e.text: e for e in elements(root, "text")}
check(set(texts) == {"P1 & <x>", "Q2", "R3", "S1"}, f"texts {sorted(texts)}")
if "P1 & <x>" in texts:
    e = texts["P1 & <x>"]
    check(near(float(e.get("x")), px(X0 + 80)) and near(float(e.get("y")), py(Y0 + 30)), "middle text position")
    check(e.get("text-anchor") == "middle" and e.get("dominant-baseline") == "central", "middle text justification")
    check(e.get("transform", "").startswith(f"rotate(-30 {e.get('x')} {e.get('y')})"), f"rotation {e.get('transform')}")
    check(near(float(e.get("font-size")), 1.5), "text height")
if "Q2" in texts:
    e = texts["Q2"]
    check(near(float(e.get("x")), px(X0 + 5)) and near(float(e.get("y")), py(Y0 + 45)) and e.get("text-anchor") is None,
          "left text")
    check("scale(0.8 1)" in e.get("transform", ""), f"width factor {e.get('transform')}")
if "R3" in texts:
    e = texts["R3"]
    check(e.get("text-anchor") == "end" and e.get("dominant-baseline") == "text-before-edge", "top right")
if "S1" in texts:
    att = next(a for a in ins.attribs if a.dxf.tag == "NOME")
    p = att.dxf.insert
    e = texts["S1"]
    check(near(float(e.get("x")), px(p.x)) and near(float(e.get("y")), py(p.y)), f"attribute at {p}: {e.attrib}")
    check(near(float(e.get("font-size")), att.dxf.height) and "rotate(-90" in e.get("transform", ""), "attribute size")

polylines = elements(root, "polyline")
check(len(polylines) == 1 and near(float(polylines[0].get("stroke-width")), 0.5), "wide polyline")
polygons = elements(root, "polygon")
filled = [p for p in polygons if p.get("fill") not in (None, "none")]
check(len(filled) == 2, f"segments with widths: {len(filled)}")
# The frame, the 3D face and the ellipse are closed outlines.
outlines = [p for p in polygons if p.get("fill") == "none"]
check(len(outlines) == 3, f"outlines: {len(outlines)}")
face = [p for p in outlines if p.get("points").split()[0] == f"{px(X0 + 85):g},{py(Y0 + 5):g}"]
check(len(face) == 1 and len(face[0].get("points").split()) == 4, "3D face")
ell = [p for p in outlines if len(p.get("points").split()) > 8]
if ell:
    for xy in ell[0].get("points").split():
        x, y = (float(v) for v in xy.split(","))
        u, v = (x - px(X0 + 75)) / 5, (py(Y0 + 40) - y) / 2.5
        check(near(u * u + v * v, 1.0, 1e-3), f"ellipse point {xy}")
else:
    check(False, "ellipse")

# --- The colour numbers -------------------------------------------------------------------
doc = ezdxf.new("R12")
msp = doc.modelspace()
for i in range(1, 256):
    msp.add_line((X0 + i, Y0), (X0 + i, Y0 + 10), dxfattribs={"color": i})
root, ox, oy = render(doc, "colours")
seen = 0
for e in elements(root, "line"):
    i = round(float(e.get("x1")) + ox - X0)
    s = e.get("stroke")
    got = (int(s[1:3], 16), int(s[3:5], 16), int(s[5:7], 16))
    seen += 1
    if i == 7:
        check(got == (0, 0, 0), "colour 7 drawn black on white")
    elif i < 249:
        want = tuple(aci2rgb(i))
        full = tuple(aci2rgb(i - i % 2)) if i >= 10 else want
        if max(want) > max(full):
            # A few of ezdxf's darkest pale entries break its own steps (a channel above the
            # full colour's): those are held to the step's top and half of it.
            check(max(got) == max(full) and min(got) == max(full) // 2, f"colour {i}: {got}, step {full}")
        else:
            check(all(abs(g - w) <= 1 for g, w in zip(got, want)), f"colour {i}: {got} != {want}")
check(seen == 255, f"colour lines: {seen}")

# --- A hatch is drawn as its pattern lines: as many as `rilievo hatch` says it made --------
boundary = os.path.join(WORK, "square.txt")
with open(boundary, "w") as f:
    f.write("0 0\n40 0\n40 30\n0 30\n")
hdxf, hsvg = os.path.join(WORK, "hatch.dxf"), os.path.join(WORK, "hatch.svg")
r = subprocess.run([RILIEVO, "hatch", boundary, "--pattern", "ANSI31", "-o", hdxf], capture_output=True, text=True)
made = [int(l.split()[1]) for l in r.stdout.splitlines() if l.startswith("linee ")]
r = subprocess.run([RILIEVO, "dxf", "render", hdxf, hsvg], capture_output=True, text=True)
root = ET.parse(hsvg).getroot()
check(len(made) == 1 and made[0] > 0 and len(elements(root, "line")) == made[0],
      f"hatch lines: {made} / {len(elements(root, 'line'))}")

# --- Nested arrays: 100 x 100 copies of 100 x 100 copies of ... are cut short, not drawn for ever
doc = ezdxf.new("R2000")
doc.layers.add("GELO", color=1).freeze()
leaf = doc.blocks.new("B0")
leaf.add_line((0, 0), (1, 0), dxfattribs={"layer": "GELO"})
for k in range(1, 5):
    b = doc.blocks.new(f"B{k}")
    b.add_blockref(f"B{k - 1}", (0, 0)).grid(size=(100, 100), spacing=(1, 1))
doc.modelspace().add_blockref("B4", (0, 0))
doc.modelspace().add_line((0, 0), (10, 10))
dxf = os.path.join(WORK, "nested.dxf")
doc.saveas(dxf)
r = subprocess.run([RILIEVO, "dxf", "render", dxf, os.path.join(WORK, "nested.svg")], capture_output=True, text=True,
                   timeout=120)
check(r.returncode == 0 and "tralasciate" in r.stdout, f"nested arrays: {r.returncode} {r.stdout}")

# --- Errors --------------------------------------------------------------------------------
out = os.path.join(WORK, "none.svg")
r = subprocess.run([RILIEVO, "dxf", "render", os.path.join(WORK, "missing.dxf"), out], capture_output=True)
check(r.returncode == 1 and not os.path.exists(out), f"missing input: {r.returncode}")
r = subprocess.run([RILIEVO, "dxf", "render", "only-one"], capture_output=True)
check(r.returncode == 2, f"usage: {r.returncode}")

for f in failures:
    print("FALLITO:", f)
print(f"{len(failures)} differenze")
sys.exit(1 if failures else 0)
