#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What a writer or converter cannot carry is counted, by kind, in its text and in its JSON. One
small drawing a case (hand-written groups, or written here with ezdxf), each run through one
command, with the counts it must report under "not_carried" (--json) and the line it must print
("non riportate: ..."):
- `dxf convert` to R12 and to R2000, and `dxf import`: a polyline without vertices, and (R2000
  only: R12 keeps it in the insert's description) a hatch of 2 boundary points (an insert of an
  external reference, which no file read makes, is the writers' test's);
- `export` of a DXF drawing: arcs, circles, ellipses as lines of their points, 3D faces and a hatch
  of one ring as polygons (their points checked against the drawing's own geometry, worked out
  here); a block insert, a hatch with an island and an attribute definition counted.
Usage: not_carried_check.py RILIEVO WORKDIR. Exit 0 when all agree, 1 otherwise, 77 (skipped)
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
except ImportError:
    print("ezdxf non disponibile: confronto saltato")
    sys.exit(1 if CI else 77)

TOL = 1e-9


def groups(text):
    """A DXF file from "code value|code value|..." (each pair on two lines)."""
    out = []
    for pair in text.split("|"):
        code, _, value = pair.strip().partition(" ")
        out += [code, value]
    return "\n".join(out) + "\n"


def entities(body, blocks=""):
    head = "0 SECTION|2 HEADER|9 $ACADVER|1 AC1009|0 ENDSEC|"
    if blocks:
        head += "0 SECTION|2 BLOCKS|" + blocks + "|0 ENDSEC|"
    return groups(head + "0 SECTION|2 ENTITIES|" + body + "|0 ENDSEC|0 EOF")


LINE = "0 LINE|8 0|10 0|20 0|30 0|11 1|21 1|31 0"
# A POLYLINE whose SEQEND follows at once.
EMPTY_POLYLINE = entities("0 POLYLINE|8 0|66 1|10 0|20 0|30 0|0 SEQEND|8 0|" + LINE)
# A hatch described in an insert's extended data (the layout the R12 writer uses) whose boundary
# is one line edge: two points.
HATCH_2 = entities(
    "0 INSERT|8 0|2 *X1|10 0|20 0|30 0|1001 ACAD|1000 HATCH|1002 {|1070 19|1000 ANSI31|1040 1.0|1040 0.0|"
    "1000 ASC_BOUNDS|1070 1|1070 2|1070 0|1000 ASC_SEEDPOINT|1011 0|1021 0|1031 0|1021 0|1031 0|"
    "1000 R14_HATCH_DATA|1000 0|1011 1|1021 0|1031 0|1021 0|1031 0|1011 0|1021 0|1031 0|1021 1|1031 0|"
    "1011 0|1021 0|1031 0|1021 0|1031 1|1040 0|1010 0|1020 0|1030 1|1000 ANSI31|1070 0|1070 0|1071 1|"
    "1071 1|1071 1|1070 1|1040 0|1040 0|1040 10|1040 0|1071 0|1070 0|1070 1|1040 0|1040 1|1070 0|"
    "1070 0|1071 1|1040 0|1040 0|1040 0|1002 }|" + LINE)


def export_carried(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_line((0, 0), (1, 0))
    msp.add_arc((5, 5), 2, 0, 90)
    msp.add_circle((20, 5), 3)
    msp.add_ellipse((40, 5), major_axis=(4, 0), ratio=0.5)
    msp.add_3dface([(0, 20, 1), (5, 20, 1), (5, 25, 2)])
    hatch = msp.add_hatch(color=1)
    hatch.set_pattern_fill("ANSI31", scale=1.0)
    hatch.paths.add_polyline_path([(10, 20), (14, 20), (14, 24), (10, 24)], is_closed=True, flags=1)
    doc.saveas(path)


def export_insert(path):
    doc = ezdxf.new("R2000")
    block = doc.blocks.new("SEGNO")
    block.add_line((0, 0), (1, 1))
    msp = doc.modelspace()
    msp.add_blockref("SEGNO", (5, 5))
    msp.add_line((0, 0), (1, 0))
    doc.saveas(path)


def export_islands(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    hatch = msp.add_hatch(color=1)
    hatch.set_pattern_fill("ANSI31", scale=1.0)
    hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True, flags=1)
    hatch.paths.add_polyline_path([(4, 4), (6, 4), (6, 6), (4, 6)], is_closed=True, flags=16)
    msp.add_line((0, 0), (1, 0))
    doc.saveas(path)


def export_attdef(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_attdef("NOME", (0, 0), dxfattribs={"height": 1})
    msp.add_line((0, 0), (1, 0))
    doc.saveas(path)


def write_text(content):
    def write(path):
        with open(path, "w", newline="\n") as f:
            f.write(content)
    return write


# (name, fixture, command after rilievo (IN and OUT stand for the paths), output ending,
#  not_carried as JSON, the words of the text line, or None when no line may be printed)
CASES = [
    ("R12: nulla da lasciare", write_text(entities(LINE)), ["dxf", "convert", "IN", "OUT"], ".dxf", {}, None),
    ("R12: polilinea senza vertici", write_text(EMPTY_POLYLINE), ["dxf", "convert", "IN", "OUT"], ".dxf",
     {"empty_polyline": 1}, "non riportate: 1 polilinee senza vertici"),
    ("R2000: polilinea senza vertici", write_text(EMPTY_POLYLINE),
     ["dxf", "convert", "IN", "OUT", "--version", "R2000"], ".dxf",
     {"empty_polyline": 1}, "non riportate: 1 polilinee senza vertici"),
    ("R12: tratteggio di 2 punti (nella descrizione)", write_text(HATCH_2), ["dxf", "convert", "IN", "OUT"], ".dxf",
     {}, None),
    ("R2000: tratteggio di 2 punti", write_text(HATCH_2), ["dxf", "convert", "IN", "OUT", "--version", "R2000"],
     ".dxf", {"hatch_boundary": 1}, "non riportate: 1 tratteggi con meno di 3 punti di contorno"),
    ("import: polilinea senza vertici", write_text(EMPTY_POLYLINE), ["dxf", "import", "IN", "IN", "-o", "OUT"],
     ".dxf", {"empty_polyline": 2}, "non riportate: 2 polilinee senza vertici"),
    ("export: archi, cerchi, ellissi, facce, tratteggi", export_carried, ["export", "IN", "-o", "OUT"],
     ".geojson", {}, None),
    ("export: blocco inserito", export_insert, ["export", "IN", "-o", "OUT"], ".geojson",
     {"INSERT": 1}, "non riportate: 1 inserimenti di blocchi"),
    ("export: tratteggio con isola", export_islands, ["export", "IN", "-o", "OUT"], ".geojson",
     {"HATCH_ISLANDS": 1}, "non riportate: 1 tratteggi con isole"),
    ("export: definizione di attributo", export_attdef, ["export", "IN", "-o", "OUT"], ".geojson",
     {"ATTDEF": 1}, "non riportate: 1 definizioni di attributo"),
]


def run(rilievo, args, src, out, json_flag):
    argv = [rilievo] + [src if a == "IN" else out if a == "OUT" else a for a in args]
    if json_flag:
        argv.append("--json")
    r = subprocess.run(argv, capture_output=True)
    return r.returncode, r.stdout.decode("utf-8", "replace"), r.stderr.decode("utf-8", "replace")


def features(written):
    """Every feature of the GeoJSON files written: (kind, geometry type, coordinates)."""
    out = []
    for path in written:
        with open(path, encoding="utf-8") as f:
            for feat in json.load(f)["features"]:
                out.append((feat["properties"].get("kind"), feat["geometry"]["type"], feat["geometry"]["coordinates"]))
    return out


def check_carried(feats, faults):
    by = {}
    for kind, geom, coords in feats:
        by.setdefault(kind, []).append((geom, coords))
    expected = {"LINE": "LineString", "ARC": "LineString", "CIRCLE": "LineString", "ELLIPSE": "LineString",
                "3DFACE": "Polygon", "HATCH": "Polygon"}
    for kind, geom in expected.items():
        got = by.get(kind, [])
        if len(got) != 1 or got[0][0] != geom:
            faults.append("export: %s come %s invece di un %s" % (kind, [g for g, _ in got], geom))
    def pts(kind):
        got = by.get(kind)
        if not got:
            return []
        return got[0][1][0] if got[0][0] == "Polygon" else got[0][1]
    arc = pts("ARC")
    # The arc of radius 2 about (5, 5) from 0 to 90 degrees.
    if arc and (any(abs(math.hypot(x - 5, y - 5) - 2) > TOL for x, y, *_ in arc) or
                math.dist(arc[0][:2], (7, 5)) > TOL or math.dist(arc[-1][:2], (5, 7)) > TOL or len(arc) < 3):
        faults.append("export: arco %s" % arc)
    circle = pts("CIRCLE")
    if circle and (any(abs(math.hypot(x - 20, y - 5) - 3) > TOL for x, y, *_ in circle) or
                   math.dist(circle[0][:2], circle[-1][:2]) > TOL or len(circle) < 8):
        faults.append("export: cerchio %s" % circle)
    ellipse = pts("ELLIPSE")
    if ellipse and (any(abs(((x - 40) / 4) ** 2 + ((y - 5) / 2) ** 2 - 1) > TOL for x, y, *_ in ellipse) or
                    math.dist(ellipse[0][:2], ellipse[-1][:2]) > TOL or len(ellipse) < 8):
        faults.append("export: ellisse %s" % ellipse)
    face = pts("3DFACE")
    want = [(0, 20, 1), (5, 20, 1), (5, 25, 2), (0, 20, 1)]
    if face and (len(face) != len(want) or any(math.dist(p, q) > TOL for p, q in zip(face, want))):
        faults.append("export: faccia %s invece di %s" % (face, want))
    ring = pts("HATCH")
    want = [(10, 20), (14, 20), (14, 24), (10, 24), (10, 20)]
    if ring and (len(ring) != len(want) or any(math.dist(p[:2], q) > TOL for p, q in zip(ring, want))):
        faults.append("export: tratteggio %s invece di %s" % (ring, want))


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    rilievo, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    faults = []
    for i, (name, fixture, args, ending, expected, line) in enumerate(CASES):
        src = os.path.join(work, "caso%d.dxf" % (i + 1))
        fixture(src)
        for json_flag in (True, False):
            out = os.path.join(work, "caso%d_%s%s" % (i + 1, "json" if json_flag else "testo", ending))
            rc, stdout, stderr = run(rilievo, args, src, out, json_flag)
            if rc != 0:
                faults.append("%s: uscita %d: %s%s" % (name, rc, stdout, stderr))
                continue
            if json_flag:
                try:
                    doc = json.loads(stdout)
                except ValueError:
                    faults.append("%s: JSON non valido: %s" % (name, stdout))
                    continue
                if doc.get("not_carried") != expected:
                    faults.append("%s: not_carried %s invece di %s" % (name, doc.get("not_carried"), expected))
                if args[0] == "export" and not expected:
                    check_carried(features(doc.get("written", [])), faults)
            else:
                printed = [l for l in stdout.splitlines() if l.startswith("non riportate")]
                if (line is None and printed) or (line is not None and printed != [line]):
                    faults.append("%s: stampa %s invece di %s" % (name, printed, line))
        print("%s: controllato" % name)
    for f in faults:
        print(f)
    print("%d differenze" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
