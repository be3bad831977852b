#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes hatch_edges.dxf with ezdxf and, from ezdxf's own reading of the boundary paths,
hatch_edges.txt: per hatch in file order "pattern rings xmin ymin xmax ymax" (the box of
ezdxf's flattened boundary). A hatch whose pattern the reader does not know is listed as
"dropped". Run with /usr/bin/python3 (python3-ezdxf).
"""
import os

import ezdxf
from ezdxf import path

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    # A half disc closed by a clockwise arc edge (73 = 0).
    h = msp.add_hatch()
    h.set_pattern_fill("ANSI31", scale=0.1)
    e = h.paths.add_edge_path(flags=1)
    e.add_line((0, 0), (10, 0))
    e.add_arc((5, 0), 5, 180, 0, ccw=False)
    # Half an ellipse, counter-clockwise.
    h = msp.add_hatch()
    h.set_pattern_fill("NET", scale=0.05, angle=30)
    e = h.paths.add_edge_path(flags=1)
    e.add_ellipse((20, 0), (4, 0), 0.5, 0, 180, ccw=True)
    e.add_line((16, 0), (24, 0))
    # A square with a square island (a courtyard).
    h = msp.add_hatch()
    h.set_pattern_fill("LINE", scale=0.2)
    h.paths.add_polyline_path([(100, 0), (200, 0), (200, 100), (100, 100)], is_closed=True, flags=1)
    e = h.paths.add_edge_path(flags=16)
    for a, b in [((140, 40), (160, 40)), ((160, 40), (160, 60)), ((160, 60), (140, 60)), ((140, 60), (140, 40))]:
        e.add_line(a, b)
    # A polyline path with a bulge: a stadium.
    h = msp.add_hatch()
    h.set_pattern_fill("ANSI37", scale=0.1)
    h.paths.add_polyline_path([(0, 20, 0), (10, 20, 1), (10, 30, 0), (0, 30, 1)], is_closed=True, flags=1)
    # A pattern the library does not have.
    h = msp.add_hatch()
    h.set_pattern_fill("MY_OWN", definition=[[0, (0, 0), (0, 1), []]])
    h.paths.add_polyline_path([(0, 50), (5, 50), (5, 55)], is_closed=True, flags=1)
    doc.saveas(os.path.join(HERE, "hatch_edges.dxf"))

    rows = []
    for hatch in ezdxf.readfile(os.path.join(HERE, "hatch_edges.dxf")).modelspace().query("HATCH"):
        name = hatch.dxf.pattern_name
        if name == "MY_OWN":
            rows.append("dropped")
            continue
        pts = []
        for p in hatch.paths:
            pts += list(path.from_hatch_boundary_path(p).flattening(0.0001))
        rows.append("%s %d %.9f %.9f %.9f %.9f" % (name, len(hatch.paths), min(v.x for v in pts),
                                                     min(v.y for v in pts), max(v.x for v in pts),
                                                     max(v.y for v in pts)))
    with open(os.path.join(HERE, "hatch_edges.txt"), "w") as f:
        f.write("# pattern rings xmin ymin xmax ymax, from ezdxf (make_hatch_fixtures.py)\n")
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
