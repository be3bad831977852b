#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""2-D polylines with bulges through both writers: drawings written here with ezdxf (an R12 one
with POLYLINEs in the world's plane, mirrored by the extrusion (0, 0, -1) and on a tilted plane,
open and closed, at an elevation, with widths, the last vertex of a closed one bulging back to
the first; an R2000 one with LWPOLYLINEs likewise) and, with CORPUS, the public corpus's
POLI-ALL210_12.DXF (30 2-D polylines on a tilted plane, 37 bulged vertices) are converted with
`rilievo dxf convert` to R12 and to R2000. In ezdxf's reading of every file written, each source
polyline must come out as one 2-D polyline (a POLYLINE in 2-D mode or an LWPOLYLINE), no 3-D
polyline among them, with the same closed flag, extrusion and elevation (1e-6: six decimals
written), the same vertices (1e-6) and widths (1e-6), and the same bulges (1e-9).
Usage: bulge_roundtrip_check.py RILIEVO WORKDIR [CORPUS]. Exit 0 when all agree, 1 otherwise,
77 (skipped) without ezdxf outside CI. The corpus part is skipped when CORPUS is absent.
Run with /usr/bin/python3 (Debian's python3-ezdxf).
"""
import os
import subprocess
import sys

CI = os.environ.get("CI") in ("true", "1")
try:
    import ezdxf
except ImportError:
    print("ezdxf non disponibile: confronto saltato")
    sys.exit(1 if CI else 77)

TOL = 1e-6
TOL_BULGE = 1e-9
TILTED = (0.0207461631753608, 0.3239633267477397, 0.9458421430852183)


def build_r12(path):
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    # (x, y, start width, end width, bulge)
    msp.add_polyline2d([(0, 0, 0, 0, 0.5), (10, 0, 0, 0, 0), (10, 5, 0, 0, -1.0), (0, 5, 0, 0, 0)],
                       format="xyseb")
    msp.add_polyline2d([(1, 1, 0, 0, 0.25), (6, 1, 0, 0, -0.4), (6, 4, 0, 0, 0), (1, 4, 0, 0, 1.0)],
                       format="xyseb", close=True,
                       dxfattribs={"extrusion": (0, 0, -1), "elevation": (0, 0, 2.5)})
    msp.add_polyline2d([(-6, -11, 0, 0, 0.41421356237309503), (2, -11, 0, 0, 0), (2, -3, 0, 0, -0.2679491924311227)],
                       format="xyseb", close=True, dxfattribs={"extrusion": TILTED, "elevation": (0, 0, 5)})
    msp.add_polyline2d([(20, 0, 0.5, 1.0, 0.3), (30, 0, 1.0, 0.0, 0), (30, 8, 0.25, 0.25, 0)], format="xyseb",
                       dxfattribs={"extrusion": TILTED, "elevation": (0, 0, -1.5)})
    doc.saveas(path)


def build_r2000(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (10, 0, 0, 0, 0), (10, 5, 0, 0, -1.0)], format="xyseb",
                       dxfattribs={"elevation": 1.25})
    msp.add_lwpolyline([(-6, -11, 0, 0, 0.7), (2, -11, 0, 0, 0), (2, -3, 0, 0, -0.3)], format="xyseb", close=True,
                       dxfattribs={"extrusion": TILTED, "elevation": 5})
    msp.add_lwpolyline([(3, 3, 0, 0, 1.0), (7, 3, 0, 0, 1.0)], format="xyseb", close=True,
                       dxfattribs={"extrusion": (0, 0, -1)})
    doc.saveas(path)


def polylines(path):
    """The model space's polylines as ezdxf reads them: (what, closed, extrusion, elevation,
    [(x, y, start width, end width, bulge)])."""
    doc = ezdxf.readfile(path)
    out = []
    for e in doc.modelspace():
        if e.dxftype() == "LWPOLYLINE":
            const = e.dxf.get("const_width", 0.0)
            pts = []
            for x, y, s, w, b in e.get_points("xyseb"):
                if s == 0 and w == 0:
                    s = w = const
                pts.append((x, y, s, w, b))
            out.append(("2D", e.closed, tuple(e.dxf.extrusion), e.dxf.elevation, pts))
        elif e.dxftype() == "POLYLINE":
            mode = e.get_mode()
            what = "2D" if mode == "AcDb2dPolyline" else mode
            ds, dw = e.dxf.get("default_start_width", 0.0), e.dxf.get("default_end_width", 0.0)
            pts = [(v.dxf.location.x, v.dxf.location.y, v.dxf.get("start_width", ds), v.dxf.get("end_width", dw),
                    v.dxf.get("bulge", 0.0)) for v in e.vertices]
            out.append((what, e.is_closed, tuple(e.dxf.extrusion), e.dxf.elevation.z, pts))
    return out


def compare(name, src, out, faults):
    if len(src) != len(out):
        faults.append("%s: %d polilinee invece di %d" % (name, len(out), len(src)))
        return
    for i, (a, b) in enumerate(zip(src, out)):
        where = "%s: polilinea %d" % (name, i + 1)
        if b[0] != "2D":
            faults.append("%s: scritta come %s" % (where, b[0]))
            continue
        if a[1] != b[1]:
            faults.append("%s: chiusa %s invece di %s" % (where, b[1], a[1]))
        if any(abs(p - q) > TOL for p, q in zip(a[2], b[2])):
            faults.append("%s: estrusione %s invece di %s" % (where, b[2], a[2]))
        if abs(a[3] - b[3]) > TOL:
            faults.append("%s: quota %r invece di %r" % (where, b[3], a[3]))
        if len(a[4]) != len(b[4]):
            faults.append("%s: %d vertici invece di %d" % (where, len(b[4]), len(a[4])))
            continue
        for k, (p, q) in enumerate(zip(a[4], b[4])):
            if any(abs(p[j] - q[j]) > TOL for j in range(4)):
                faults.append("%s, vertice %d: %s invece di %s" % (where, k + 1, q[:4], p[:4]))
            if abs(p[4] - q[4]) > TOL_BULGE:
                faults.append("%s, vertice %d: bulge %r invece di %r" % (where, k + 1, q[4], p[4]))


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    rilievo, work = sys.argv[1], sys.argv[2]
    corpus = sys.argv[3] if len(sys.argv) > 3 else ""
    os.makedirs(work, exist_ok=True)
    sources = []
    for stem, build in (("bulges_r12", build_r12), ("bulges_r2000", build_r2000)):
        path = os.path.join(work, stem + ".dxf")
        build(path)
        sources.append(path)
    poli = os.path.join(corpus, "POLI-ALL210_12.DXF") if corpus else ""
    if poli and os.path.isfile(poli):
        sources.append(poli)
    else:
        print("corpus assente: POLI-ALL210_12.DXF saltato")
    faults = []
    for src in sources:
        expected = polylines(src)
        bulged = sum(1 for p in expected for v in p[4] if v[4] != 0)
        if not bulged:
            faults.append("%s: la sorgente non ha archi" % src)
        for version in ("R12", "R2000"):
            out = os.path.join(work, "%s_%s.dxf" % (os.path.splitext(os.path.basename(src))[0], version))
            run = subprocess.run([rilievo, "dxf", "convert", src, out, "--version", version], capture_output=True)
            if run.returncode != 0:
                faults.append("%s %s: uscita %d: %s" % (src, version, run.returncode, run.stderr.decode()))
                continue
            compare("%s %s" % (os.path.basename(src), version), expected, polylines(out), faults)
        print("%s: %d polilinee, %d vertici ad arco" % (os.path.basename(src), len(expected), bulged))
    for f in faults:
        print(f)
    print("%d differenze" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
