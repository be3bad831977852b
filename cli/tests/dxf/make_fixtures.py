#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes survey-like DXF drawings with ezdxf, one per release from R12 to R2018, plus an R12
copy with CR LF line ends, and drawings of polylines with arcs (bulges) and of solid and
gradient fills; compare_info.py checks `rilievo dxf info --json` against ezdxf's reading of
each. Run with /usr/bin/python3 (python3-ezdxf); the files are kept in git.
"""
import math
import os

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))
RELEASES = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]


def drawing(release):
    doc = ezdxf.new(release)
    doc.header["$HANDSEED"] = doc.header.get("$HANDSEED", "FFFF")
    doc.linetypes.add("TRATTO", pattern=[1.0, 0.6, -0.4], description="Tratto __ __")
    utf8 = release >= "R2007" and release != "R12"
    layers = [("PUNTI", 1), ("LINEE", 3), ("TESTI", 5), ("CURVE", 6), ("FABBRICATI", 8)]
    if utf8:
        layers.append(("QUOTE_Ü_€", 2))
    for name, color in layers:
        doc.layers.add(name, color=color, linetype="TRATTO" if name == "CURVE" else "Continuous")
    doc.styles.add("QUOTE", font="romans.shx")
    blk = doc.blocks.new("PICCHETTO")
    blk.add_circle((0, 0), 0.2, dxfattribs={"layer": "PUNTI"})
    blk.add_attdef("QUOTA", (0.3, 0.3), dxfattribs={"height": 0.5, "layer": "TESTI", "prompt": "Quota"})
    msp = doc.modelspace()
    for i in range(12):
        x, y, z = 1000.0 + 7.5 * i, 2000.0 + 3.25 * (i % 5), 100.0 + 0.125 * i
        msp.add_point((x, y, z), dxfattribs={"layer": "PUNTI"})
        ins = msp.add_blockref("PICCHETTO", (x, y, z), dxfattribs={"layer": "PUNTI"})
        ins.add_attrib("QUOTA", "%.3f" % z, (x + 0.3, y + 0.3), dxfattribs={"height": 0.5, "layer": "TESTI"})
        msp.add_text("P%d" % (i + 1), dxfattribs={"insert": (x + 0.5, y - 0.5, z), "height": 0.4,
                                                 "layer": layers[-1][0] if utf8 else "TESTI"})
    for i in range(11):
        msp.add_line((1000 + 7.5 * i, 2000, 100), (1000 + 7.5 * (i + 1), 2001.5, 101), dxfattribs={"layer": "LINEE"})
    msp.add_circle((1040, 2010, 100), 2.5, dxfattribs={"layer": "CURVE"})
    msp.add_arc((1050, 2010, 100), 4, 30, 210, dxfattribs={"layer": "CURVE"})
    # A 3D breakline and a plain parcel outline.
    msp.add_polyline3d([(1000, 2020, 100.5), (1010, 2022, 101.25), (1020, 2021, 99.75)], dxfattribs={"layer": "CURVE"})
    outline = [(1100, 2000), (1130, 2000), (1130, 2025), (1100, 2025)]
    if release == "R12":
        msp.add_polyline2d(outline, close=True, dxfattribs={"layer": "FABBRICATI"})
    else:
        msp.add_lwpolyline(outline, close=True, dxfattribs={"layer": "FABBRICATI"})
    msp.add_3dface([(1200, 2000, 90), (1210, 2000, 91), (1210, 2010, 92), (1200, 2010, 91)], dxfattribs={"layer": "CURVE"})
    if release != "R12":
        msp.add_ellipse((1060, 2030, 0), major_axis=(6, 2, 0), ratio=0.4, start_param=0.5, end_param=5.5,
                        dxfattribs={"layer": "CURVE"})
        h = msp.add_hatch(color=8, dxfattribs={"layer": "FABBRICATI"})
        h.set_pattern_fill("ANSI31", scale=0.5, angle=30)
        h.paths.add_polyline_path([(1100, 2000), (1130, 2000), (1130, 2025), (1100, 2025)], is_closed=True, flags=1)
        msp.add_mtext("Rilievo celerimetrico", dxfattribs={"insert": (1000, 1990), "layer": "TESTI"})
    return doc


def arcs(release):
    """Polylines with arcs (bulges), and in R2000 and later solid and gradient fills bounded by
    arcs. Arcs reach past the vertices on three sides, so they set the drawing's extents there."""
    doc = ezdxf.new(release)
    doc.layers.add("LOTTI", color=3)
    doc.layers.add("CORDOLI", color=1)
    msp = doc.modelspace()
    # A closed parcel: its front a quarter arc (bulge tan 22.5°) bending south-east, its north-west
    # side an arc (bulge 0.25) bending west past the west side, its base a semicircle (bulge 1).
    lotto = [(500.0, 300.0, 0.41421356237309503), (520.0, 320.0, 0.0), (520.0, 340.0, 0.0),
             (500.0, 340.0, 0.25), (490.0, 320.0, 0.0), (490.0, 300.0, 1.0)]
    # An open kerb: a gentle bend south (0.05), a bend east (0.6), a semicircle of radius 0.00025
    # (smaller than the chord error allowed in drawing arcs) and a straight end.
    cordolo = [(530.0, 290.0, 0.05), (560.0, 290.0, 0.6), (560.0, 330.0, 0.0), (560.0, 330.0005, 1.0),
               (560.0, 330.001, 0.0), (545.0, 345.0, 0.0)]
    if release == "R12":
        for pts, closed, layer, z in ((lotto, True, "LOTTI", 12.5), (cordolo, False, "CORDOLI", 0.0)):
            p = msp.add_polyline2d([(x, y) for x, y, _ in pts], close=closed,
                                   dxfattribs={"layer": layer, "elevation": (0, 0, z)})
            for v, (_, _, b) in zip(p.vertices, pts):
                v.dxf.bulge = b
        return doc
    msp.add_lwpolyline(lotto, format="xyb", close=True, dxfattribs={"layer": "LOTTI", "elevation": 12.5})
    msp.add_lwpolyline(cordolo, format="xyb", dxfattribs={"layer": "CORDOLI"})
    pieno = msp.add_hatch(color=3, dxfattribs={"layer": "LOTTI"})
    pieno.set_solid_fill(color=3)
    pieno.paths.add_polyline_path(lotto, is_closed=True, flags=1)
    # A round pond, two semicircles east of everything else, filled with a gradient where the
    # release has them (R2004 on), solid before.
    stagno = msp.add_hatch(color=5, dxfattribs={"layer": "LOTTI"})
    if release >= "R2004":
        stagno.set_gradient((0, 0, 255), (255, 255, 255), name="CYLINDER")
    else:
        stagno.set_solid_fill(color=5)
    stagno.paths.add_polyline_path([(600.0, 310.0, 1.0), (600.0, 330.0, 1.0)], is_closed=True, flags=1)
    return doc


def main():
    for release in ("R12", "R2000", "R2018"):
        arcs(release).saveas(os.path.join(HERE, "arcs_%s.dxf" % release.lower()))
    for release in RELEASES:
        path = os.path.join(HERE, "survey_%s.dxf" % release.lower())
        drawing(release).saveas(path)
        if release == "R12":
            with open(path, "rb") as f:
                data = f.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
            with open(os.path.join(HERE, "survey_r12_crlf.dxf"), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
