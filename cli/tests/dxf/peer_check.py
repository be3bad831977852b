#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Drawings that other readers open although they are damaged, each a small hand-written file
(ezdxf cannot write them): `rilievo dxf info --strict` refuses each with its code and a
detail naming the table record or block and the value at fault; the recovering reading
(`dxf info --json`, `dxf audit --json`) reads it, with the repair counted at its line, and
keeps the model-space entities that ezdxf keeps (its strict reading, or ezdxf.recover when that
fails), or, where ezdxf cannot open the file or loses what GDAL reads, the features GDAL's
ogrinfo lists. Then content other readers keep: a gradient HATCH named _SOLID, an MTEXT whose
colour has trailing bytes, DIMENSIONs whose block is missing (drawn from their definition
points, never an insert of nothing), the extents of inserts and arcs against ezdxf's bbox;
and `dxf convert` (R12 and R2000), `dxf import` and `dxf render` telling the records not read.
Usage: peer_check.py RILIEVO WORKDIR. Exit 0 when all agree, 1 otherwise, 77 (skipped) without
ezdxf (1 under CI=true). Run with /usr/bin/python3 (Debian's python3-ezdxf).
"""
import json
import math
import os
import shutil
import subprocess
import sys

try:
    import ezdxf
    from ezdxf import bbox, recover
except ImportError:
    print("ezdxf non disponibile: confronto saltato")
    sys.exit(1 if os.environ.get("CI") == "true" else 77)

RILIEVO, WORK = sys.argv[1], sys.argv[2]
os.makedirs(WORK, exist_ok=True)
faults = []


def check(ok, what):
    if not ok:
        faults.append(what)


def groups(text):
    """A DXF text of "code value" groups separated by "|", a group each two lines."""
    out = []
    for g in text.split("|"):
        code, _, value = g.partition(" ")
        out += [code, value]
    return "\n".join(out) + "\n"


def write(name, text):
    path = os.path.join(WORK, name + ".dxf")
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    return path


def run(*args):
    r = subprocess.run([RILIEVO, *args], capture_output=True)
    return r.returncode, r.stdout.decode("utf-8", "replace"), r.stderr.decode("utf-8", "replace")


def ezdxf_kinds(path):
    """Model-space entity kinds as ezdxf reads the file (None when it cannot)."""
    try:
        doc = ezdxf.readfile(path)
    except Exception:
        try:
            doc, _ = recover.readfile(path)
        except Exception:
            return None
    kinds = {}
    for e in doc.modelspace():
        kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1
    return kinds


def ogr_features(path):
    """How many features GDAL lists (None without ogrinfo)."""
    if not shutil.which("ogrinfo"):
        return None
    r = subprocess.run(["ogrinfo", "-ro", "-al", "-q", path], capture_output=True)
    return r.stdout.decode("utf-8", "replace").count("OGRFeature(")


LINE = "0 LINE|8 A|10 0|20 0|11 1|21 1"
LAYERS = ("0 SECTION|2 TABLES|0 TABLE|2 LTYPE|70 1|0 LTYPE|2 DASHED|70 0|3 tratto|72 65|73 2|40 1|49 0.5|"
          "49 -0.5|0 ENDTAB|0 TABLE|2 LAYER|70 1|0 LAYER|2 MURI|70 0|")
ON_MURI = "|0 ENDTAB|0 ENDSEC|0 SECTION|2 ENTITIES|0 LINE|8 MURI|10 0|20 0|11 1|21 1|0 ENDSEC|0 EOF"
CYCLE = ("0 SECTION|2 HEADER|9 $ACADVER|1 AC1009|0 ENDSEC|"
         "0 SECTION|2 BLOCKS|0 BLOCK|8 0|2 A|70 0|10 0|20 0|0 INSERT|8 0|2 B|10 1|20 1|" + LINE +
         "|0 ENDBLK|0 BLOCK|8 0|2 B|70 0|10 0|20 0|0 INSERT|8 0|2 A|10 2|20 2|" + LINE +
         "|0 ENDBLK|0 ENDSEC|0 SECTION|2 ENTITIES|0 INSERT|8 0|2 A|10 5|20 5|0 ENDSEC|0 EOF")

# name, file, strict code, strict detail, repair, its line, the oracle of what is read
CASES = [
    ("layer_without_linetype", LAYERS + "62 3" + ON_MURI, 12, 'piano "MURI" senza tipo di linea (gruppo 6)',
     "layer_linetype", 37, "ezdxf"),
    ("layer_colour_0", LAYERS + "62 0|6 DASHED" + ON_MURI, 9, 'piano "MURI": colore 0', "layer_color", 37, "ezdxf"),
    ("blocks_inserting_each_other", CYCLE, 7, 'il blocco "B" inserisce "A", che inserisce "B"', "block_cycle", 51,
     "ezdxf"),
    ("entities_without_section", "0 SECTION|2 HEADER|9 $ACADVER|1 AC1009|0 ENDSEC|2 ENTITIES|" + LINE +
     "|0 ENDSEC|0 EOF", 7, 'atteso "0 SECTION", trovato "2 ENTITIES"', "section_marker", 11, "ogr"),
    ("nameless_section", "0 SECTION|2 ENTITIES|" + LINE + "|0 ENDSEC|0 SECTION|0 EOF", 7, "sezione senza nome",
     "section_marker", 19, "ogr"),
]

for name, text, code, detail, repair, line, oracle in CASES:
    path = write(name, groups(text))
    rc, out, err = run("dxf", "info", "--strict", "--json", path)
    check(rc == 1, "%s --strict: uscita %d" % (name, rc))
    if rc == 1:
        e = json.loads(out)["error"]
        check(e["code"] == code, "%s --strict: codice %d, atteso %d" % (name, e["code"], code))
        check(detail in e["detail"], "%s --strict: dettaglio %r, atteso %r" % (name, e["detail"], detail))
        check(detail in err, "%s --strict: errore standard %r" % (name, err))
    rc, out, err = run("dxf", "audit", "--json", path)
    check(rc == 0, "%s audit: uscita %d %s" % (name, rc, err))
    if rc == 0:
        repairs = json.loads(out)["repairs"]
        check(repairs == [{"kind": repair, "count": 1, "line": line}],
              "%s audit: %r, atteso %s alla riga %d" % (name, repairs, repair, line))
    rc, out, err = run("dxf", "info", "--json", path)
    check(rc == 0, "%s info: uscita %d %s" % (name, rc, err))
    if rc != 0:
        continue
    ours = json.loads(out)["entities"]
    if oracle == "ezdxf":
        want = ezdxf_kinds(path)
        check(want is not None and ours == want, "%s: entità %r, ezdxf %r" % (name, ours, want))
    else:
        want = ogr_features(path)
        if want is not None:
            check(sum(ours.values()) == want, "%s: entità %r, GDAL %d" % (name, ours, want))

# A gradient HATCH named _SOLID (the solid-fill flag clear): kept as a solid fill, as ezdxf
# keeps it.
hatch = groups("0 SECTION|2 HEADER|9 $ACADVER|1 AC1018|0 ENDSEC|0 SECTION|2 ENTITIES|"
               "0 HATCH|100 AcDbEntity|8 A|100 AcDbHatch|10 0|20 0|30 0|210 0|220 0|230 1|2 _SOLID|70 0|71 0|91 1|92 3|72 0|"
               "73 1|93 4|10 0|20 0|10 10|20 0|10 10|20 10|10 0|20 10|97 0|75 0|76 1|98 0|450 1|451 0|460 0|"
               "461 0|452 0|462 0|453 2|463 0|421 16711680|463 1|421 255|470 LINEAR|0 ENDSEC|0 EOF")
path = write("gradient_solid", hatch)
rc, out, err = run("dxf", "info", "--json", path)
want = ezdxf_kinds(path)
check(rc == 0 and json.loads(out)["entities"] == want,
      "sfumatura _SOLID: %s, ezdxf %r" % (out.strip() or err, want))

# An MTEXT whose colour has trailing bytes: ezdxf.recover reads "3 xyz" as 3 and keeps it.
mtext = groups("0 SECTION|2 HEADER|9 $ACADVER|1 AC1015|0 ENDSEC|0 SECTION|2 ENTITIES|"
               "0 MTEXT|100 AcDbEntity|8 A|62 3 xyz|100 AcDbMText|10 0|20 0|40 1|1 uno|0 ENDSEC|0 EOF")
path = write("mtext_colour_text", mtext)
doc, _ = recover.readfile(path)
theirs = [e.dxf.color for e in doc.modelspace()]
rc, out, err = run("dxf", "audit", "--json", path)
check(rc == 0 and json.loads(out)["repairs"] == [{"kind": "number_text", "count": 1, "line": 15}]
      and json.loads(out)["lowered"] == {"MTEXT": 1} and theirs == [3],
      "MTEXT colore '3 xyz': %s, ezdxf colori %r" % (out.strip() or err, theirs))

# DIMENSIONs whose *D block the file lacks: a rotated one (0), an aligned one (1), a radius (4).
dims = groups("0 SECTION|2 HEADER|9 $ACADVER|1 AC1015|0 ENDSEC|0 SECTION|2 ENTITIES|"
              "0 DIMENSION|8 Q|2 *D1|10 0|20 5|30 0|11 5|21 6|31 0|70 0|13 0|23 0|33 0|14 10|24 0|34 0|50 0|"
              "0 DIMENSION|8 Q|2 *D2|10 3|20 4|30 0|11 0|21 0|31 0|70 1|1 L=<>|13 0|23 0|33 0|14 3|24 -4|34 0|"
              "0 DIMENSION|8 Q|2 *D3|10 1|20 1|30 0|11 2|21 2|31 0|70 4|15 4|25 5|35 0|"
              "0 ENDSEC|0 EOF")
path = write("dimensions_without_block", dims)
doc, _ = recover.readfile(path)
check(all(d.dxf.geometry not in doc.blocks for d in doc.modelspace()), "ezdxf trova i blocchi delle quote")
rc, out, err = run("dxf", "audit", "--json", path)
check(rc == 0 and json.loads(out)["repairs"] == [{"kind": "dimension_block", "count": 3, "line": 15}],
      "quote senza blocco: %s" % (out.strip() or err))
out12 = os.path.join(WORK, "dimensions_r12.dxf")
rc, out, err = run("dxf", "convert", path, out12)
check(rc == 0, "convert delle quote: %s" % err)
if rc == 0:
    written = ezdxf.readfile(out12)
    msp = written.modelspace()
    check(not msp.query("INSERT"), "quote scritte come inserimenti: %r" % [e.dxf.name for e in msp.query("INSERT")])
    # Hand-worked: the rotated one measures 10, the aligned one 5 (3-4-5), the radius 5.
    texts = sorted(t.dxf.text for t in msp.query("TEXT"))
    check(texts == ["10", "5", "L=5"], "testi delle quote %r" % texts)
    polys = [[(round(v.dxf.location.x, 9), round(v.dxf.location.y, 9)) for v in p.vertices] for p in msp.query("POLYLINE")]
    check([(0, 0), (0, 5), (10, 5), (10, 0)] in polys and [(1, 1), (4, 5)] in polys and len(polys) == 3,
          "linee delle quote %r" % polys)

# Extents: an insert (scaled, moved) of a block with an arc, and an arc of a quarter turn,
# against ezdxf's bbox of what they draw.
doc = ezdxf.new("R2000")
blk = doc.blocks.new("TONDO", base_point=(1, 1))
blk.add_arc((1, 1), 2, 0, 90)
blk.add_line((1, 1), (4, 1))
msp = doc.modelspace()
msp.add_blockref("TONDO", (100, 200), dxfattribs={"xscale": 2, "yscale": 3})
msp.add_arc((0, 0), 10, 30, 120)
path = os.path.join(WORK, "extents.dxf")
doc.saveas(path)
box = bbox.extents(doc.modelspace(), flatten=0.0001)
rc, out, err = run("dxf", "info", "--json", path)
if rc == 0:
    ext = json.loads(out)["extents"]
    want = [box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y]
    check(all(math.isclose(a, b, abs_tol=1e-3) for a, b in zip([ext[0], ext[1], ext[3], ext[4]], want)),
          "estensione %r, ezdxf %r" % (ext, want))
else:
    faults.append("estensione: uscita %d %s" % (rc, err))

# The records not read are told by convert (both versions), import and render.
skip = write("with_unread", groups("0 SECTION|2 ENTITIES|" + LINE + "|0 RAY|8 A|10 0|20 0|11 1|21 0|"
                                   "0 XLINE|8 A|10 0|20 0|11 0|21 1|0 ENDSEC|0 EOF"))
for args in (["convert", skip, os.path.join(WORK, "u12.dxf")],
             ["convert", skip, os.path.join(WORK, "u2000.dxf"), "--version", "R2000"],
             ["import", skip, skip, "-o", os.path.join(WORK, "uimp.dxf")],
             ["render", skip, os.path.join(WORK, "u.svg")]):
    rc, out, err = run("dxf", *args)
    check(rc == 0 and "non letti: 1 RAY, 1 XLINE" in err, "dxf %s: %d %r" % (args[0], rc, err))

rc, out, err = run("dxf", "render", skip, os.path.join(WORK, "uj.svg"), "--json")
got = json.loads(out) if rc == 0 else {}
check(got.get("skipped") == {"RAY": 1, "XLINE": 1} and got.get("repairs") == [] and got.get("elements", 0) >= 1,
      "dxf render --json: %d %r %r" % (rc, out, err))

for f in faults:
    print(f)
print("%d differenze" % len(faults))
sys.exit(1 if faults else 0)
