#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Hatches written here with ezdxf (R2004 and R2018, each also as binary DXF): a solid fill, a
gradient, a metric ACAD_ISO02W100 hatch with an island, and a custom pattern (a line of eight
dashes, turned and scaled). `rilievo dxf convert` (the recovering reading) must keep every one:
the solid fill and the gradient as pattern "SOLID" with no lines, the others drawn from the
file's own pattern lines, as stored: the total length of the lines written equals shapely's
clipping of those lines to the boundary (hatch_lengths.py), the binary copy reads as its
ASCII twin (`rilievo dxf info --json`), and the written file read back keeps the patterns.
Usage: hatch_check.py RILIEVO WORKDIR. Exit 0 when all agree, 1 otherwise, 77 (skipped) without
ezdxf or shapely outside CI. Run with /usr/bin/python3 (Debian's python3-ezdxf, python3-shapely).
"""
import json
import math
import os
import sys

CI = os.environ.get("CI") in ("true", "1")
try:
    import ezdxf
    from ezdxf_fixture import info, report, save_read_convert
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                    "lum1core", "tests", "data"))
    import hatch_lengths
except ImportError:
    print("ezdxf o shapely non disponibili: confronto saltato")
    sys.exit(1 if CI else 77)

SQUARE = [(0, 0), (100, 0), (100, 100), (0, 100)]
ISLAND = [(30, 30), (60, 30), (60, 55), (30, 55)]
TRIANGLE = [(150, 0), (260, 10), (190, 90)]
# A custom pattern of two lines, one of eight dashes (more than a pattern line of the table holds).
CUSTOM = [
    [30, (0, 0), (0.5, 3.0), [4, -1, 0, -1, 2, -0.5, 1, -2]],
    [120, (1, 2), (0, 5.0), []],
]


def build(version):
    doc = ezdxf.new(version)
    doc.header["$MEASUREMENT"] = 1
    msp = doc.modelspace()
    solid = msp.add_hatch(color=1)
    solid.paths.add_polyline_path([(300, 0), (340, 0), (340, 30)], is_closed=True)
    gradient = msp.add_hatch()
    gradient.set_gradient((255, 0, 0), (0, 0, 255))
    gradient.paths.add_polyline_path([(400, 0), (440, 0), (440, 30), (400, 30)], is_closed=True)
    iso = msp.add_hatch()
    iso.set_pattern_fill("ACAD_ISO02W100", scale=2.0, angle=15)
    iso.paths.add_polyline_path(SQUARE, is_closed=True, flags=1)
    iso.paths.add_polyline_path(ISLAND, is_closed=True, flags=16)
    custom = msp.add_hatch()
    custom.set_pattern_fill("MIO", definition=CUSTOM, scale=1.5, angle=20)
    custom.paths.add_polyline_path(TRIANGLE, is_closed=True, flags=1)
    return doc


def expected_length(hatch):
    """Shapely's clipping of the file's own pattern lines to the hatch's boundary."""
    rings = [[(v[0], v[1]) for v in p.vertices] for p in hatch.paths]
    shape = hatch_lengths.region(rings)
    total = 0.0
    for line in hatch.pattern.lines:
        phi = math.radians(line.angle)
        ux, uy = math.cos(phi), math.sin(phi)
        ox, oy = line.offset[0], line.offset[1]
        d, a = ox * -uy + oy * ux, ox * ux + oy * uy
        if d < 0:
            d, a = -d, -a
        total += hatch_lengths.family_length(shape, rings, phi, line.base_point[0], line.base_point[1],
                                             d, a, list(line.dash_length_items))
    return total


def main():
    rilievo, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    faults = []
    for version in ("R2004", "R2018"):
        src = build(version)
        done = save_read_convert(rilievo, work, "hatch_%s" % version, src, faults)
        if done is None:
            continue
        a, out = done
        names = [h["pattern"] for h in json.loads(a)["hatches"]]
        if names != ["SOLID", "SOLID", "ACAD_ISO02W100", "MIO"]:
            faults.append("%s: retini %r" % (version, names))
        got = ezdxf.readfile(out)
        inserts = [i for i in got.modelspace().query("INSERT") if i.dxf.name.upper().startswith("*PAT")]
        hatches = list(src.modelspace().query("HATCH"))
        if len(inserts) != len(hatches):
            faults.append("%s: retini scritti %d, attesi %d" % (version, len(inserts), len(hatches)))
            continue
        # Read back, the hatch description keeps the pattern's own lines: the names stay.
        rc, back = info(rilievo, out)
        if rc != 0 or [h["pattern"] for h in json.loads(back)["hatches"]] != names:
            faults.append("%s: riletto: %s" % (version, back))
        for ins, hatch in zip(inserts, hatches):
            block = got.blocks.get(ins.dxf.name)
            lines = [e for e in ins.virtual_entities() if e.dxftype() == "LINE"]
            length = sum((e.dxf.end - e.dxf.start).magnitude for e in lines)
            if hatch.dxf.solid_fill:
                if len(block) != 0:
                    faults.append("%s: il riempimento pieno ha %d entità" % (version, len(block)))
                continue
            want = expected_length(hatch)
            if not want > 0 or abs(length - want) > 1e-6 * want:
                faults.append("%s: %s lungo %.9f, atteso %.9f" % (version, hatch.dxf.pattern_name, length, want))
    report(faults)


if __name__ == "__main__":
    main()
