#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Drawings written here with ezdxf (R12 to R2018, each also as binary DXF) hold the kinds
the drawing model lacks: an MTEXT of three paragraphs with inline codes, a clamped and a
periodic SPLINE, SOLIDs (four corners, three corners, with an extrusion), a TRACE, a
DIMENSION and a LEADER. `rilievo dxf convert` (the recovering reading) must write them back
as ezdxf sees them: one TEXT per line of the MTEXT's plain text (by hand), an MTEXT with a
reference width wrapped as wrap() below breaks it with the same font rule, a 3DFACE of each SOLID's
corners in outline order, polylines within 1 mm of ezdxf's flattening of each spline, an
INSERT of the dimension's block, a polyline through the leader's vertices. The binary copy
must read exactly as its ASCII twin (`rilievo dxf info --json`). An MTEXT long enough for ezdxf
to write it in 250-character chunks that end in blanks (and a tab) must give, from the ASCII
file and from its binary twin alike, the lines of ezdxf's plain text, the blanks kept.
Usage: lowering_check.py RILIEVO WORKDIR. Exit 0 when all agree, 1 otherwise, 77 (skipped)
without ezdxf outside CI. Run with /usr/bin/python3 (Debian's python3-ezdxf).
"""
import json
import math
import os
import subprocess
import sys

CI = os.environ.get("CI") in ("true", "1")
try:
    import ezdxf
    from ezdxf_fixture import report, save_read_convert
    from ezdxf.math import Vec3, closed_uniform_bspline
except ImportError:
    print("ezdxf non disponibile: confronto saltato")
    sys.exit(1 if CI else 77)

MTEXT = "Primo {\\fArial|b1;paragrafo}\\P{\\H2x;Secondo} 5%%d\\~sud\\PTerzo \\U+00B1 1\\S1/2;"
# The MTEXT's lines as a reader sees them, by hand (ezdxf 0.18's plain_text stops at
# "%%d\\~" and leaves \\U+ escapes as written).
LINES = ["Primo paragrafo", "Secondo 5\u00b0 sud", "Terzo \u00b1 11/2"]
CONTROL = [(0, 0), (10, 5), (20, -5), (30, 10), (40, 0), (50, 3)]
# An MTEXT of width 30 and height 2 in a style of width factor 0.8, its paragraphs as plain
# text by hand ("\\0" stands for the \\~, a space no line breaks at).
WRAPPED = ("Rilievo celerimetrico del foglio 12, particelle 140 e 141,\\Pconfine nord-est "
           "ricostruito\\~con stazione totale\\P\\Pvedi particella_140/141_ricostruita_con_GPS x")
WRAPPED_PARAGRAPHS = [["Rilievo", "celerimetrico", "del", "foglio", "12,", "particelle", "140", "e", "141,"],
                      ["confine", "nord-est", "ricostruito" + "\0" + "con", "stazione", "totale"],
                      [],
                      ["vedi", "particella_140/141_ricostruita_con_GPS", "x"]]
WRAP_WIDTH, WRAP_HEIGHT, WRAP_FACTOR = 30.0, 2.0, 0.8


def wrap(words, width, char_width):
    """Greedy breaking of a paragraph's words (single spaces between them): a word goes on
    the line while the line, spaces included, stays within the width; a longer word stands
    alone. The font rule of `rilievo` (its fixed-pitch default font): every character is
    0.6 x height x width factor wide."""
    lines = []
    for w in words:
        if lines and (len(lines[-1]) + 1 + len(w)) * char_width <= width + 1e-9:
            lines[-1] += " " + w
        else:
            lines.append(w)
    return [l.replace("\0", " ") for l in lines]


CHUNK_WORDS = "vertice poligonale stazione totale particella foglio mappa confine catasto quota".split()


def chunk(size, end, first=0):
    """size characters of words (from CHUNK_WORDS[first] on) that end with end, no blank before it."""
    s, i = "", first
    while len(s) < size:
        s += CHUNK_WORDS[i % len(CHUNK_WORDS)] + " "
        i += 1
    s = s[:size - len(end)].rstrip(" ")
    return s + "x" * (size - len(end) - len(s)) + end


# ezdxf writes an MTEXT's text in chunks of 250 characters (groups 3, the rest in group 1):
# these end in one blank, two blanks, and a blank and a tab.
CHUNKS = ["Primo paragrafo\\P" + chunk(250 - 17, " "), chunk(250, "  ", 3),
          chunk(120, "\\P", 5) + chunk(130, " \t", 7)]
CHUNKED = "".join(CHUNKS) + "fine."
# Its lines by hand: the paragraphs, the blanks at the chunks' ends kept.
CHUNKED_LINES = CHUNKED.split("\\P")


def mtext_chunks(path):
    """The values of the groups 3 and 1 of the file's first MTEXT, as its lines hold them."""
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8").split("\n")
    lines = [l[:-1] if l.endswith("\r") else l for l in lines]
    pairs = list(zip(lines[0::2], lines[1::2]))
    at = next(i for i, (c, v) in enumerate(pairs) if c.strip() == "0" and v == "MTEXT")
    out = []
    for c, v in pairs[at + 1:]:
        if c.strip() == "0":
            break
        if c.strip() in ("3", "1"):
            out.append(v)
    return out


def check_chunks(rilievo, work, version, faults):
    doc = ezdxf.new(version)
    doc.modelspace().add_mtext(CHUNKED, dxfattribs={"insert": (5, 50), "char_height": 2.0})
    stem = "chunks_%s" % version
    if save_read_convert(rilievo, work, stem, doc, faults) is None:
        return
    ascii_path = os.path.join(work, stem + ".dxf")
    if mtext_chunks(ascii_path) != CHUNKS + ["fine."]:
        faults.append("%s: ezdxf non scrive i pezzi attesi: %r" % (stem, mtext_chunks(ascii_path)))
    plain = ezdxf.readfile(ascii_path).modelspace().query("MTEXT")[0].plain_text().split("\n")
    if plain != CHUNKED_LINES:
        faults.append("%s: testo semplice di ezdxf %r, atteso %r" % (stem, plain, CHUNKED_LINES))
    for source in (stem + ".dxf", stem + "_bin.dxf"):
        out = os.path.join(work, source[:-4] + "_conv.dxf")
        run = subprocess.run([rilievo, "dxf", "convert", os.path.join(work, source), out], capture_output=True)
        if run.returncode != 0:
            faults.append("%s: convert esce con %d" % (source, run.returncode))
            continue
        texts = [t.dxf.text for t in ezdxf.readfile(out).modelspace().query("TEXT")]
        if texts != CHUNKED_LINES:
            faults.append("%s: testi %r, attesi %r" % (source, texts, CHUNKED_LINES))


def build(version):
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    if version != "R12":
        msp.add_mtext(MTEXT, dxfattribs={"insert": (5, 50), "char_height": 2.0})
        doc.styles.new("STRETTO", dxfattribs={"font": "txt", "width": WRAP_FACTOR})
        msp.add_mtext(WRAPPED, dxfattribs={"insert": (5, 150), "char_height": WRAP_HEIGHT, "width": WRAP_WIDTH,
                                           "style": "STRETTO"})
        msp.add_open_spline(CONTROL, degree=3)
        periodic = msp.add_spline(dxfattribs={"flags": 1 | 2 | 8})
        periodic.apply_construction_tool(closed_uniform_bspline([(100, 0), (110, 10), (120, 0), (110, -10)], order=4))
        msp.add_leader([(0, 80), (10, 90), (25, 90)])
    msp.add_solid([(0, 0), (10, 0), (0, 10), (10, 10)])
    msp.add_solid([(20, 0), (30, 0), (25, 8)])
    msp.add_solid([(40, 0), (50, 0), (40, 10), (50, 10)], dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_trace([(60, 0), (70, 0), (60, 2), (70, 2)])
    dim = msp.add_linear_dim(base=(0, -10), p1=(0, 0), p2=(30, 0))
    dim.render()
    return doc


def near_polyline(p, pts):
    best = math.inf
    for a, b in zip(pts, pts[1:]):
        ab = b - a
        L = ab.magnitude
        f = 0.0 if L == 0 else max(0.0, min(1.0, (p - a).dot(ab) / (L * L)))
        best = min(best, (p - (a + ab * f)).magnitude)
    return best


def main():
    rilievo, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    faults = []
    for version in ("R12", "R2000", "R2018"):
        src = build(version)
        done = save_read_convert(rilievo, work, "lowered_%s" % version, src, faults)
        if done is None:
            continue
        _, out = done
        got = ezdxf.readfile(out).modelspace()
        want = src.modelspace()
        # MTEXT: one TEXT per non-empty line of the plain text, in order.
        texts = [t.dxf.text for t in got.query("TEXT")]
        lines = LINES if version != "R12" else []
        if texts[:len(lines)] != lines:
            faults.append("%s: testi %r, attesi %r" % (version, texts, lines))
        if version != "R12":
            # The wrapped MTEXT: its lines as wrap() breaks them, each in the style's width
            # factor, one line spacing (5/3 of the height) below the one before: "Top left"
            # (attachment 1), so placed by its alignment point (written with six decimals).
            char_width = 0.6 * WRAP_HEIGHT * WRAP_FACTOR
            want_wrapped = [l for p in WRAPPED_PARAGRAPHS for l in wrap(p, WRAP_WIDTH, char_width)]
            wrapped = list(got.query("TEXT"))[len(lines):]
            if [t.dxf.text for t in wrapped] != want_wrapped:
                faults.append("%s: righe a capo %r, attese %r" % (version, [t.dxf.text for t in wrapped], want_wrapped))
            for i, t in enumerate(wrapped):
                if abs(t.dxf.width - WRAP_FACTOR) > 1e-9 or abs(t.dxf.align_point[1] - (150 - i * WRAP_HEIGHT * 5 / 3)) > 1e-6:
                    faults.append("%s: riga %d larga %g a y %g" % (version, i, t.dxf.width, t.dxf.align_point[1]))
        # SOLID and TRACE: the corners in outline order (stored 1, 2, 3, 4 draw 1-2-4-3), in
        # world coordinates.
        faces = list(got.query("3DFACE"))
        solids = list(want.query("SOLID TRACE"))
        if len(faces) != len(solids):
            faults.append("%s: 3DFACE %d, attese %d" % (version, len(faces), len(solids)))
        for f, s in zip(faces, solids):
            # ezdxf gives the corners in outline order already.
            expect = list(s.wcs_vertices())
            if len(expect) == 3:
                expect.append(expect[2])
            corners = [f.dxf.vtx0, f.dxf.vtx1, f.dxf.vtx2, f.dxf.vtx3]
            if any((Vec3(c) - Vec3(e)).magnitude > 1e-9 for c, e in zip(corners, expect)):
                faults.append("%s: 3DFACE %r, attesa %r" % (version, corners, expect))
        # SPLINE and LEADER: polylines.
        polys = [[Vec3(v.dxf.location) for v in p.vertices] + ([Vec3(p.vertices[0].dxf.location)] if p.is_closed else [])
                 for p in got.query("POLYLINE")]
        curves = [list(s.flattening(0.0001)) for s in want.query("SPLINE")]
        curves += [[Vec3(v) for v in l.vertices] for l in want.query("LEADER")]
        if len(polys) != len(curves):
            faults.append("%s: polilinee %d, attese %d" % (version, len(polys), len(curves)))
        for poly, curve in zip(polys, curves):
            far = max(max(near_polyline(p, poly) for p in curve), max(near_polyline(p, curve) for p in poly))
            if far > 0.001:
                faults.append("%s: polilinea lontana %.6f dalla curva" % (version, far))
        # DIMENSION: an insert of its block at the origin, the block's entities with it.
        dims = [(d.dxf.geometry, len(src.blocks.get(d.dxf.geometry))) for d in want.query("DIMENSION")]
        inserts = [(i.dxf.name, len(got.doc.blocks.get(i.dxf.name))) for i in got.query("INSERT")
                   if tuple(i.dxf.insert) == (0, 0, 0)]
        if [(n.upper(), k) for n, k in inserts] != [(n.upper(), k) for n, k in dims] or \
                not all(n.upper().startswith("*D") and k > 0 for n, k in inserts):
            faults.append("%s: inserimenti %r, blocchi delle quote %r" % (version, inserts, dims))
        if version != "R12":
            check_chunks(rilievo, work, version, faults)
    report(faults)


if __name__ == "__main__":
    main()
