#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks `rilievo dxf info --json` on every fixture of this folder against what ezdxf reads
from the same file: version, tables, entity counts, attributes, vertices, extents, hatches;
and, when GDAL's ogrinfo is there, the number of model-space records against its feature
count (blocks not expanded).
An arc of a polyline (a bulge) is drawn as points: the fewest equal chords that stay within
0.001 of the arc, at most 65 (64 points between the ends); an arc of a hatch boundary as 64
chords. The vertices expected count those points. The extents expected in plan are those of
what is drawn: the arcs' own extremes, worked here from ezdxf's centre, radius and angles
(the drawn points may fall short of an arc's extreme by no more than its chords' sagitta), the
contents of the inserts through ezdxf's virtual entities, a text's anchor and the point its
height above it (as `rilievo dxf render` takes a text); the heights (z) those of the entities'
own points.
Usage: compare_info.py RILIEVO [FOLDER]. Exit 0 when all agree, 1 otherwise, 77 (skipped)
without ezdxf (1 under CI=true). Run with /usr/bin/python3 (Debian's python3-ezdxf).
"""
import glob
import json
import math
import os
import re
import shutil
import subprocess
import sys

try:
    import ezdxf
    from ezdxf.math import bulge_to_arc
except ImportError:
    print("ezdxf non disponibile: confronto saltato")
    # CI installs python3-ezdxf: there a missing module is a failure, not a skip.
    sys.exit(1 if os.environ.get("CI") == "true" else 77)

KINDS = {"POINT", "LINE", "CIRCLE", "ARC", "POLYLINE", "LWPOLYLINE", "TEXT", "ATTDEF", "INSERT", "HATCH",
         "3DFACE", "ELLIPSE"}


CHORD_ERROR, MAX_CHORDS, HATCH_CHORDS = 0.001, 65, 64


def polyline_chords(radius, angle):
    """Chords that draw a polyline's arc of this radius and included angle."""
    if radius <= CHORD_ERROR:
        return MAX_CHORDS
    return max(1, min(math.ceil(abs(angle) / (2 * math.acos(1 - CHORD_ERROR / radius))), MAX_CHORDS))


def bulged(points, closed):
    """(start, end, bulge) of each segment of a polyline given as (x, y, bulge) points."""
    n = len(points)
    last = n if closed else n - 1
    return [(points[i][:2], points[(i + 1) % n][:2], points[i][2]) for i in range(last)]


def arc_extremes(a, b, bulge, chords, z):
    """The points of the arc of a bulge that bound it (its ends and the quadrant points it
    passes), each with how far the drawn chords may fall short of it."""
    centre, start, end, radius = bulge_to_arc(a, b, bulge)
    angle = 4 * math.atan(bulge)
    sagitta = radius * (1 - math.cos(abs(angle) / chords / 2))
    out = [(a[0], a[1], z, 0.0), (b[0], b[1], z, 0.0)]
    span = (end - start) % (2 * math.pi)
    for k in range(4):
        q = k * math.pi / 2
        if (q - start) % (2 * math.pi) <= span:
            out.append((centre[0] + radius * math.cos(q), centre[1] + radius * math.sin(q), z, sagitta))
    return out


def expected(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    out = {"version": doc.dxfversion}
    out["layers"] = sorted(l.dxf.name.upper() for l in doc.layers)
    out["linetypes"] = sorted(t.dxf.name.upper() for t in doc.linetypes
                              if t.dxf.name.upper() not in ("BYLAYER", "BYBLOCK"))
    out["styles"] = sorted(s.dxf.name.upper() for s in doc.styles if s.dxf.name)
    out["blocks"] = sorted(b.name.upper() for b in doc.blocks
                           if not b.name.startswith("*") and b.name[1:].upper()[:11] not in ("MODEL_SPACE", "PAPER_SPACE"))
    ents, skipped = {}, {}
    attribs = vertices = 0
    pts = []
    hatches = []
    plan = []
    for e in msp:
        t = e.dxftype()
        plan_points(e, plan)
        if t == "MTEXT":
            # One TEXT a non-empty line of its plain text, the lines 5/3 of the height apart
            # below a top attachment point.
            lines = [l for l in e.plain_text().split("\n") if l.strip()]
            ents["TEXT"] = ents.get("TEXT", 0) + len(lines)
            step = e.dxf.char_height * 5.0 / 3.0 * e.dxf.get("line_spacing_factor", 1.0)
            a = math.radians(e.dxf.get("rotation", 0.0))
            row = (e.dxf.get("attachment_point", 1) - 1) // 3
            first = [0.0, (len(lines) - 1) / 2.0, len(lines) - 1.0][row] * step
            ins = e.dxf.insert
            for i in range(len(lines)):
                d = i * step - first
                pts.append((ins[0] + d * math.sin(a), ins[1] - d * math.cos(a), ins[2]))
                # Each line's anchor and the point its height above it.
                plan.append(pts[-1])
                plan.append((pts[-1][0] - math.sin(a) * e.dxf.char_height,
                             pts[-1][1] + math.cos(a) * e.dxf.char_height, ins[2]))
            continue
        if t not in KINDS:
            skipped[t] = skipped.get(t, 0) + 1
            continue
        name = "POLYLINE" if t == "LWPOLYLINE" else t
        ents[name] = ents.get(name, 0) + 1
        if t == "POINT":
            pts.append(e.dxf.location)
        elif t == "LINE":
            pts += [e.dxf.start, e.dxf.end]
        elif t in ("CIRCLE", "ARC"):
            c, r = e.dxf.center, e.dxf.radius
            pts += [(c[0] - r, c[1] - r, c[2]), (c[0] + r, c[1] + r, c[2])]
        elif t == "ELLIPSE":
            c, r = e.dxf.center, e.dxf.major_axis.magnitude
            pts += [(c[0] - r, c[1] - r, c[2]), (c[0] + r, c[1] + r, c[2])]
        elif t == "POLYLINE":
            vs = [v.dxf.location for v in e.vertices]
            vertices += len(vs)
            if e.is_2d_polyline:
                z = e.dxf.elevation[2]
                vs = [(v[0], v[1], z) for v in vs]
                segments = bulged([(v.dxf.location[0], v.dxf.location[1], v.dxf.bulge) for v in e.vertices],
                                  e.is_closed)
                vertices += polyline_arcs(segments, z, pts)
            pts += vs
        elif t == "LWPOLYLINE":
            vs = list(e.vertices_in_wcs())
            vertices += len(vs)
            pts += vs
            segments = bulged(list(e.get_points("xyb")), e.closed)
            vertices += polyline_arcs(segments, e.dxf.elevation, pts)
        elif t in ("TEXT", "ATTDEF"):
            pts.append(e.dxf.insert)
        elif t == "INSERT":
            attribs += len(e.attribs)
            pts.append(e.dxf.insert)
        elif t == "3DFACE":
            pts += [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
        elif t == "HATCH":
            n = 0
            z = e.dxf.elevation[2]
            for p in e.paths:
                vs = [(v[0], v[1], z) for v in p.vertices]
                n += len(vs) + 1
                pts += vs
                # Each arc adds the 63 points between its ends.
                plan += vs
                for a, b, bulge in bulged(list(p.vertices), True):
                    if bulge:
                        n += HATCH_CHORDS - 1
                        pts += arc_extremes(a, b, bulge, HATCH_CHORDS, z)
                        plan += arc_extremes(a, b, bulge, HATCH_CHORDS, z)
            hatches.append({"pattern": e.dxf.pattern_name, "scale": e.dxf.pattern_scale,
                            "angle": e.dxf.pattern_angle, "boundary": n})
    out["entities"] = ents
    out["attribs"] = attribs
    out["vertices"] = vertices
    # Each extent as the range the drawn one may take: at most the outermost point or arc
    # extreme, at least every point and every extreme less its sagitta.
    def ranges(points, axes):
        slack = [p[3] if len(p) > 3 else 0.0 for p in points]
        return ([(min(p[i] for p in points), min(p[i] + d for p, d in zip(points, slack))) for i in axes],
                [(max(p[i] - d for p, d in zip(points, slack)), max(p[i] for p in points)) for i in axes])
    if not pts and not plan:
        out["extents"] = None
    else:
        lo_xy, hi_xy = ranges(plan or pts, (0, 1))
        lo_z, hi_z = ranges(pts, (2,)) if pts else ([(0.0, 0.0)], [(0.0, 0.0)])
        out["extents"] = lo_xy + lo_z + hi_xy + hi_z
    out["hatches"] = hatches
    out["skipped"] = skipped
    return out


def arc_points(c, r, a0, a1, z, out):
    """The ends of an arc (degrees, counter-clockwise) and the quarter points it passes."""
    sweep = (a1 - a0) % 360.0 or 360.0
    out.append((c[0] + r * math.cos(math.radians(a0)), c[1] + r * math.sin(math.radians(a0)), z))
    out.append((c[0] + r * math.cos(math.radians(a0 + sweep)), c[1] + r * math.sin(math.radians(a0 + sweep)), z))
    first = math.ceil(a0 / 90.0) * 90.0
    for k in range(4):
        if first + 90.0 * k - a0 <= sweep:
            a = math.radians(first + 90.0 * k)
            out.append((c[0] + r * math.cos(a), c[1] + r * math.sin(a), z))


def text_points(e, out):
    """A text's anchor (its alignment point when aligned, the middle of its two points when
    fitted) and the point one height above it."""
    h, v = e.dxf.get("halign", 0), e.dxf.get("valign", 0)
    p = e.dxf.insert
    if h in (3, 5):
        q = e.dxf.align_point
        p = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2, p[2])
    elif h or v:
        p = e.dxf.align_point
    r = math.radians(e.dxf.get("rotation", 0.0))
    height = e.dxf.height
    out.append((p[0], p[1], p[2]))
    out.append((p[0] - math.sin(r) * height, p[1] + math.cos(r) * height, p[2]))


def plan_points(e, out, depth=0):
    """The points that bound what the entity draws in plan (x, y, z, slack)."""
    t = e.dxftype()
    if t == "POINT":
        out.append(e.dxf.location)
    elif t == "LINE":
        out += [e.dxf.start, e.dxf.end]
    elif t == "CIRCLE":
        c, r = e.dxf.center, e.dxf.radius
        out += [(c[0] - r, c[1] - r, c[2]), (c[0] + r, c[1] + r, c[2])]
    elif t == "ARC":
        arc_points(e.dxf.center, e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle, e.dxf.center[2], out)
    elif t == "ELLIPSE":
        # Drawn as 72 chords a turn: within the chords' sagitta of the curve.
        ce = e.construction_tool()
        sag = ce.major_axis.magnitude * (1 - math.cos(math.pi / 72))
        out += [(p[0], p[1], p[2], sag) for p in ce.vertices(ce.params(721))]
    elif t in ("TEXT", "ATTDEF", "ATTRIB"):
        text_points(e, out)
    elif t == "INSERT" and depth < 32:
        for a in e.attribs:
            text_points(a, out)
        for v in e.virtual_entities():
            if v.dxftype() != "ATTDEF":
                plan_points(v, out, depth + 1)
    elif t == "3DFACE":
        out += [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
    elif t == "POLYLINE":
        if e.is_2d_polyline:
            z = e.dxf.elevation[2]
            out += [(v.dxf.location[0], v.dxf.location[1], z) for v in e.vertices]
            polyline_arcs(bulged([(v.dxf.location[0], v.dxf.location[1], v.dxf.bulge) for v in e.vertices],
                                 e.is_closed), z, out)
        else:
            out += [v.dxf.location for v in e.vertices]
    elif t == "LWPOLYLINE":
        out += list(e.vertices_in_wcs())
        polyline_arcs(bulged(list(e.get_points("xyb")), e.closed), e.dxf.elevation, out)


def polyline_arcs(segments, z, pts):
    """Adds the extremes of a polyline's arcs to pts; returns the points its arcs add."""
    added = 0
    for a, b, bulge in segments:
        if bulge and (a[0] != b[0] or a[1] != b[1]):
            centre, start, end, radius = bulge_to_arc(a, b, bulge)
            chords = polyline_chords(radius, 4 * math.atan(bulge))
            added += chords - 1
            pts += arc_extremes(a, b, bulge, chords, z)
    return added


def close(a, b):
    return math.isclose(a, b, rel_tol=1e-12, abs_tol=1e-9)


def compare(got, want):
    faults = []
    for key in ("version", "entities", "attribs", "vertices", "skipped"):
        if got[key] != want[key]:
            faults.append("%s: %r, ezdxf %r" % (key, got[key], want[key]))
    for key in ("layers", "linetypes", "styles", "blocks"):
        mine = sorted(n.upper() for n in got[key])
        if mine != want[key]:
            faults.append("%s: %r, ezdxf %r" % (key, mine, want[key]))
    if (got["extents"] is None) != (want["extents"] is None) or (
            got["extents"] and not all(lo - 1e-9 <= g <= hi + 1e-9 or close(g, lo) or close(g, hi)
                                       for g, (lo, hi) in zip(got["extents"], want["extents"]))):
        faults.append("extents: %r, ezdxf %r" % (got["extents"], want["extents"]))
    if len(got["hatches"]) != len(want["hatches"]):
        faults.append("hatches: %r, ezdxf %r" % (got["hatches"], want["hatches"]))
    else:
        for g, w in zip(got["hatches"], want["hatches"]):
            if (g["pattern"] != w["pattern"].upper() or not close(g["scale"], w["scale"])
                    or not math.isclose(g["angle"], w["angle"], abs_tol=1e-9) or g["boundary"] != w["boundary"]):
                faults.append("hatch: %r, ezdxf %r" % (g, w))
    return faults


def ogr_count(path):
    """Features of the "entities" layer as ogrinfo reads them, or None without ogrinfo."""
    if not shutil.which("ogrinfo"):
        return None
    run = subprocess.run(["ogrinfo", "-ro", "-so", "-al", "--config", "DXF_INLINE_BLOCKS", "FALSE", path],
                         capture_output=True, text=True)
    m = re.search(r"Layer name: entities.*?Feature Count: (\d+)", run.stdout, re.S)
    return int(m.group(1)) if m else -1


def main():
    rilievo = sys.argv[1]
    folder = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.abspath(__file__))
    files = sorted(glob.glob(os.path.join(folder, "*.dxf")))
    bad = 0
    for path in files:
        run = subprocess.run([rilievo, "dxf", "info", "--json", path], capture_output=True)
        if run.returncode != 0:
            print("%s: rilievo esce con %d: %s" % (path, run.returncode, run.stderr.decode("utf-8", "replace")))
            bad += 1
            continue
        got = json.loads(run.stdout.decode("utf-8"))
        faults = compare(got, expected(path))
        ogr = ogr_count(path)
        records = sum(got["entities"].values()) + sum(got["skipped"].values())
        if ogr is not None and ogr != records:
            faults.append("records: %d, ogrinfo %d" % (records, ogr))
        for f in faults:
            print("%s: %s" % (os.path.basename(path), f))
        bad += bool(faults)
    print("%d file, %d diversi da ezdxf" % (len(files), bad))
    sys.exit(1 if bad or not files else 0)


if __name__ == "__main__":
    main()
