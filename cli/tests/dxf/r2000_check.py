#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A drawing written here with ezdxf (R2000) holds what the AC1015 writer must keep: LWPOLYLINEs
with bulges and with widths (per vertex and constant), ELLIPSEs (whole, and an arc of one with a
turned axis), a predefined and a custom-pattern HATCH with an island, a solid fill, and the
kinds both versions share (LINE, CIRCLE, ARC, TEXTs narrowed and aligned, a block INSERT with an
attribute, a 3D POLYLINE, a curve-fitted POLYLINE), on layers whose names have a space and an
accented letter. `rilievo dxf convert IN OUT --version R2000`
must write a file that ezdxf reads strictly (readfile, not recover) with no auditor error and no
fix, that ogrinfo opens, that our reader reads as it read IN (`rilievo dxf info --json`), and
whose texts, polylines, ellipses and hatches equal the source's within 1e-6 in ezdxf's reading,
every entity on the layer of the same name.
With CORPUS (the public DXF folder; skipped when absent) every file of it converted to R2000
is opened the same way and read back with the counts of its source.
Usage: r2000_check.py RILIEVO WORKDIR [CORPUS]. Exit 0 when all agree, 1 otherwise, 77 (skipped)
without ezdxf or ogrinfo outside CI. Run with /usr/bin/python3 (Debian's python3-ezdxf).
"""
import json
import math
import os
import shutil
import subprocess
import sys

CI = os.environ.get("CI") in ("true", "1")
try:
    import ezdxf
    from ezdxf_fixture import info, report
except ImportError:
    print("ezdxf non disponibile: confronto saltato")
    sys.exit(1 if CI else 77)
if not shutil.which("ogrinfo"):
    print("ogrinfo non disponibile: confronto saltato")
    sys.exit(1 if CI else 77)

TOL = 1e-6


def build():
    doc = ezdxf.new("R2000")
    doc.layers.new("CONFINI", dxfattribs={"color": 3})
    # Names AC1015 allows and AC1009 does not: a space, a letter of the code page.
    doc.layers.new("Muri perimetrali", dxfattribs={"color": 5})
    doc.layers.new("Citt\u00e0 alta", dxfattribs={"color": 6})
    msp = doc.modelspace()
    msp.add_line((0, -30), (10, -30), dxfattribs={"layer": "Muri perimetrali"})
    msp.add_line((0, -35), (10, -35), dxfattribs={"layer": "Citt\u00e0 alta"})
    # Bulges and widths per vertex, closed, at an elevation; the last vertex bulges back.
    msp.add_lwpolyline([(0, 0, 0.5, 1.0, 0.5), (20, 0, 0, 0, 0), (20, 10, 1.5, 1.5, -1.0), (0, 10, 0, 0, 0.25)],
                       format="xyseb", close=True, dxfattribs={"layer": "CONFINI", "elevation": 3.5})
    # A constant width and an open arc.
    msp.add_lwpolyline([(30, 0, 0.7), (40, 5, 0), (50, 0, 0)], format="xyb",
                       dxfattribs={"const_width": 0.25})
    msp.add_ellipse((60, 10), major_axis=(8, 3), ratio=0.4)
    msp.add_ellipse((80, 10, 0), major_axis=(-2, 6, 0), ratio=0.75, start_param=0.3, end_param=4.1)
    hatch = msp.add_hatch(color=1)
    hatch.set_pattern_fill("ANSI31", scale=2.0, angle=30.0)
    hatch.paths.add_polyline_path([(100, 0), (130, 0), (130, 20), (100, 20)], is_closed=True, flags=1)
    hatch.paths.add_polyline_path([(110, 5), (115, 5), (115, 10), (110, 10)], is_closed=True, flags=16)
    custom = msp.add_hatch(color=2)
    custom.set_pattern_fill("RILIEVO", definition=[[45.0, (0, 0), (-1.5, 1.5), [2.0, -1.0]],
                                                    [135.0, (0.5, 0.25), (-1.5, -1.5), []]])
    custom.paths.add_polyline_path([(140, 0), (160, 0), (150, 15)], is_closed=True, flags=1)
    solid = msp.add_hatch(color=4)
    solid.paths.add_polyline_path([(170, 0), (180, 0), (180, 8), (170, 8)], is_closed=True, flags=1)
    msp.add_line((0, -10), (50, -10))
    msp.add_circle((5, -20), 3)
    msp.add_arc((20, -20), 4, 30, 200)
    msp.add_text("Confine nord", dxfattribs={"height": 2.5, "rotation": 15}).set_pos((0, 30))
    # Narrowed and aligned (middle centre, top right): placed by their alignment point.
    msp.add_text("Quota 12.50", dxfattribs={"height": 1.5, "width": 0.8, "rotation": 30}).set_pos(
        (10, 40), align="MIDDLE_CENTER")
    msp.add_text("Strada", dxfattribs={"height": 2.0, "width": 1.25}).set_pos((40, 45), align="TOP_RIGHT")
    blk = doc.blocks.new("PICCHETTO")
    blk.add_circle((0, 0), 0.5)
    blk.add_attdef("NUMERO", (0.8, 0), dxfattribs={"height": 1.0})
    ins = msp.add_blockref("PICCHETTO", (200, 0))
    ins.add_attrib("NUMERO", "101", (200.8, 0))
    msp.add_polyline3d([(0, 50, 1), (10, 55, 2), (20, 50, 4)])
    fit = msp.add_polyline2d([(30, 50), (40, 60), (50, 50), (60, 60)])
    fit.dxf.flags = 2
    return doc


def near(a, b):
    return all(abs(x - y) <= TOL for x, y in zip(a, b)) and len(a) == len(b)


def polylines(msp):
    return [(e.closed, e.dxf.elevation, e.dxf.const_width, [tuple(p) for p in e.get_points("xyseb")])
            for e in msp.query("LWPOLYLINE")]


def ellipses(msp):
    out = []
    for e in msp.query("ELLIPSE"):
        d = e.dxf
        out.append(list(d.center) + list(d.major_axis) + [d.ratio, d.start_param, d.end_param])
    return out


def hatches(msp):
    out = []
    for h in msp.query("HATCH"):
        paths = [[tuple(v)[:2] for v in p.vertices] for p in h.paths]
        lines = []
        if h.pattern:
            for l in h.pattern.lines:
                lines.append([l.angle, *l.base_point, *l.offset, *l.dash_length_items])
        out.append((h.dxf.pattern_name, h.dxf.solid_fill, paths, lines))
    return out


def texts(msp):
    """Each TEXT's string, alignment, the point that places it (the alignment point unless it
    is left on the baseline), height, width factor and rotation."""
    out = []
    for t in msp.query("TEXT"):
        aligned = t.dxf.halign != 0 or t.dxf.valign != 0
        at = t.dxf.align_point if aligned else t.dxf.insert
        out.append((t.dxf.text, t.dxf.halign, t.dxf.valign, [*at, t.dxf.height, t.dxf.width, t.dxf.rotation]))
    return out


def compare(stem, src, out, faults):
    a, b = (sorted(e.dxf.layer for e in msp) for msp in (src, out))
    if a != b:
        faults.append("%s: layer delle entita'\n  %s\n  %s" % (stem, a, b))
    a, b = texts(src), texts(out)
    if len(a) != len(b) or not all(p[:3] == q[:3] and near(p[3], q[3]) for p, q in zip(a, b)):
        faults.append("%s: TEXT\n  %s\n  %s" % (stem, a, b))
    a, b = polylines(src), polylines(out)
    if len(a) != len(b):
        faults.append("%s: LWPOLYLINE %d / %d" % (stem, len(a), len(b)))
    for i, (p, q) in enumerate(zip(a, b)):
        same = p[0] == q[0] and near(p[1:3], q[1:3]) and len(p[3]) == len(q[3])
        same = same and all(near(u, v) for u, v in zip(p[3], q[3]))
        if not same:
            faults.append("%s: LWPOLYLINE %d\n  %s\n  %s" % (stem, i, p, q))
    a, b = ellipses(src), ellipses(out)
    if len(a) != len(b) or not all(near(u, v) for u, v in zip(a, b)):
        faults.append("%s: ELLIPSE\n  %s\n  %s" % (stem, a, b))
    a, b = hatches(src), hatches(out)
    if len(a) != len(b):
        faults.append("%s: HATCH %d / %d" % (stem, len(a), len(b)))
    for i, (p, q) in enumerate(zip(a, b)):
        same = p[0].upper() == q[0].upper() and p[1] == q[1] and len(p[2]) == len(q[2]) and len(p[3]) == len(q[3])
        same = same and all(len(u) == len(v) and all(near(x, y) for x, y in zip(u, v)) for u, v in zip(p[2], q[2]))
        same = same and all(near(u, v) for u, v in zip(p[3], q[3]))
        if not same:
            faults.append("%s: HATCH %d\n  %s\n  %s" % (stem, i, p, q))


def opened_cleanly(path, faults):
    """ezdxf's strict reading of an AC1015 file, its auditor with no error and no fix, and
    ogrinfo opening it; the faults added to faults."""
    doc = ezdxf.readfile(path)
    if doc.dxfversion != "AC1015":
        faults.append("%s: versione %s" % (path, doc.dxfversion))
    auditor = doc.audit()
    for e in auditor.errors:
        faults.append("%s: audit, errore: %s" % (path, e.message))
    for f in auditor.fixes:
        faults.append("%s: audit, correzione: %s" % (path, f.message))
    if subprocess.run(["ogrinfo", "-ro", "-so", "-al", path], capture_output=True).returncode != 0:
        faults.append("ogrinfo non apre %s" % path)
    return doc


def check_corpus(rilievo, folder, work, faults):
    """Every file of the public corpus written as AC1015: opened cleanly, and read back by
    our reader with the entities, attributes and vertices the source gave."""
    if not os.path.isdir(folder):
        print("corpus assente: %s (saltato)" % folder)
        return
    for name in sorted(os.listdir(folder)):
        src = os.path.join(folder, name)
        out = os.path.join(work, "corpus_" + name)
        run = subprocess.run([rilievo, "dxf", "convert", src, out, "--version", "R2000"], capture_output=True)
        if run.returncode != 0:
            faults.append("%s: convert esce con %d" % (name, run.returncode))
            continue
        opened_cleanly(out, faults)
        read = [subprocess.run([rilievo, "dxf", "info", "--json", p], capture_output=True) for p in (src, out)]
        if any(r.returncode != 0 for r in read):
            faults.append("%s: info esce con %d / %d" % (name, read[0].returncode, read[1].returncode))
            continue
        ja, jb = (json.loads(r.stdout) for r in read)
        for k in ("entities", "attribs", "vertices"):
            if ja[k] != jb[k]:
                faults.append("%s: %s %s, riletti %s" % (name, k, ja[k], jb[k]))


def main():
    rilievo, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    faults = []
    src_path = os.path.join(work, "r2000_src.dxf")
    out_path = os.path.join(work, "r2000_out.dxf")
    build().saveas(src_path)
    run = subprocess.run([rilievo, "dxf", "convert", src_path, out_path, "--version", "R2000"], capture_output=True)
    if run.returncode != 0:
        print("convert esce con %d: %s" % (run.returncode, run.stderr.decode()))
        sys.exit(1)
    doc = opened_cleanly(out_path, faults)
    compare("r2000", ezdxf.readfile(src_path).modelspace(), doc.modelspace(), faults)
    # Our reader: the written file reads as the source did (the version apart).
    rc_a, a = info(rilievo, src_path)
    rc_b, b = info(rilievo, out_path)
    if rc_a != 0 or rc_b != 0:
        faults.append("info esce con %d / %d" % (rc_a, rc_b))
    else:
        ja, jb = json.loads(a), json.loads(b)
        for k in ("version", "extents", "hatches"):
            ja.pop(k, None), jb.pop(k, None)
        if ja != jb:
            faults.append("rilettura diversa\n  %s\n  %s" % (ja, jb))
        ha, hb = json.loads(a)["hatches"], json.loads(b)["hatches"]
        for p, q in zip(ha, hb):
            if p["pattern"] != q["pattern"] or p["boundary"] != q["boundary"] or \
                    abs(p["scale"] - q["scale"]) > TOL or abs(p["angle"] - q["angle"]) > TOL:
                faults.append("tratteggio riletto diverso: %s / %s" % (p, q))
        ea, eb = json.loads(a)["extents"], json.loads(b)["extents"]
        if not near(ea, eb):
            faults.append("estensione riletta diversa: %s / %s" % (ea, eb))
    # R12 stays the default, and the only other version is refused as a usage error.
    run = subprocess.run([rilievo, "dxf", "convert", src_path, os.path.join(work, "r12.dxf")], capture_output=True)
    if run.returncode != 0 or ezdxf.readfile(os.path.join(work, "r12.dxf")).dxfversion != "AC1009":
        faults.append("senza --version non scrive R12")
    run = subprocess.run([rilievo, "dxf", "convert", src_path, os.path.join(work, "x.dxf"), "--version", "R14"],
                         capture_output=True)
    if run.returncode != 2 or os.path.exists(os.path.join(work, "x.dxf")):
        faults.append("--version R14: uscita %d" % run.returncode)
    if len(sys.argv) > 3:
        check_corpus(rilievo, sys.argv[3], work, faults)
    report(faults)


if __name__ == "__main__":
    main()
