#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks `rilievo book dxf` on the example survey: imported and reduced with drawing options
set in a settings file of its own, the drawing opens in ezdxf with no audit error, and every
point of the independently computed coordinate list is a POINT there, with its name, code and
height texts placed, sized and turned as those options say (sizes and shifts are millimetres
at the scale 1:500, so metres are half of them); stations are inserts of the station block.
Its SVG picture parses as XML with one text per TEXT.
Usage: book_dxf_check.py RILIEVO EXAMPLES WORKDIR. Exit 0 when all agree, 1 otherwise, 77
(skipped) without ezdxf. Run with /usr/bin/python3 (Debian's python3-ezdxf).
"""
import csv
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

try:
    import ezdxf
except ImportError:
    print("ezdxf non disponibile: controllo saltato")
    # CI installs the oracle: there a missing module is a failure, not a skip.
    sys.exit(1 if os.environ.get("CI") == "true" else 77)

RILIEVO, EXAMPLES, WORK = sys.argv[1:4]
shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


ini = os.path.join(WORK, "rilievo.ini")
with open(ini, "w") as f:
    f.write("[DIS-ETP]\nRapScala=500\nNDecQuot=2\n"
            "[DIS-ETP_Punti Dettaglio]\nVisDesc=1\nVisQuot=1\nDimQuot=2\nARotNome=30\nColNome=1\n"
            "XPosQuot=-3\nYPosQuot=-4\n")
env = dict(os.environ, RILIEVO_INI=ini)
book = os.path.join(WORK, "esempio.libretto")
raw = os.path.join(WORK, "grezzo.libretto")
dxf = os.path.join(WORK, "esempio.dxf")
svg = os.path.join(WORK, "esempio.svg")


def run(*args):
    return subprocess.run([RILIEVO, *args], capture_output=True, text=True, env=env)


r = run("import", os.path.join(EXAMPLES, "rilievo.gt7"), "-o", book)
check(r.returncode == 0, f"import: {r.stderr}")
shutil.copy(book, raw)
r = run("reduce", book, "--station", "S1=1000,2000,100")
check(r.returncode == 0, f"reduce: {r.stderr}")
r = run("book", "dxf", book, "-o", dxf, "--svg", svg)
check(r.returncode == 0, f"book dxf: {r.returncode} {r.stderr}")

doc = ezdxf.readfile(dxf)
auditor = doc.audit()
check(len(auditor.errors) == 0, f"audit: {[str(e) for e in auditor.errors]}")
msp = doc.modelspace()
points = [e for e in msp if e.dxftype() == "POINT"]
texts = [e for e in msp if e.dxftype() == "TEXT"]
inserts = [e for e in msp if e.dxftype() == "INSERT"]
K = 0.5  # metres per millimetre at 1:500


def near(a, b, tol=2e-4):
    return abs(a - b) <= tol


def text_at(x, y, layer):
    return [t for t in texts if t.dxf.layer == layer and near(t.dxf.insert.x, x, 1e-3) and near(t.dxf.insert.y, y, 1e-3)]


with open(os.path.join(EXAMPLES, "expected_coordinates.csv"), newline="") as f:
    rows = list(csv.DictReader(f))
for row in rows:
    x, y, z = float(row["est"]), float(row["nord"]), float(row["quota"])
    hit = [p for p in points if near(p.dxf.location.x, x) and near(p.dxf.location.y, y) and near(p.dxf.location.z, z)]
    check(len(hit) >= 1, f"{row['nome']}: no POINT at {x} {y} {z}")
    if not row["nome"].startswith("P") or not hit:
        continue
    if row["codice"].startswith("OR"):
        # The OR set keeps its defaults: the name only, 1 mm high, 1 mm right and 0.5 mm down.
        check(hit[0].dxf.layer == "PUNTI_OR", f"{row['nome']}: layer {hit[0].dxf.layer}")
        names = text_at(x + 1 * K, y - 0.5 * K, "PUNTI_OR_NOMI")
        check(len(names) == 1 and names[0].dxf.text == row["nome"] and near(names[0].dxf.height, K)
              and near(names[0].dxf.rotation, 0), f"{row['nome']}: OR name")
        continue
    check(hit[0].dxf.layer == "PUNTI", f"{row['nome']}: layer {hit[0].dxf.layer}")
    names = text_at(x + 1 * K, y - 0.5 * K, "PUNTI_NOMI")
    check(len(names) == 1 and names[0].dxf.text == row["nome"] and near(names[0].dxf.height, K)
          and near(names[0].dxf.rotation, 30, 1e-6) and names[0].dxf.color == 1, f"{row['nome']}: name text")
    codes = text_at(x + 1 * K, y + 0.8 * K, "PUNTI_CODICI")
    check(len(codes) == 1 and codes[0].dxf.text == row["codice"], f"{row['nome']}: code text")
    heights = text_at(x - 3 * K, y - 4 * K, "PUNTI_QUOTE")
    check(len(heights) == 1 and heights[0].dxf.text == f"{z:.2f}" and near(heights[0].dxf.height, 2 * K),
          f"{row['nome']}: height text {[h.dxf.text for h in heights]}")

stations = [row for row in rows if row["codice"] == "ST"]
check(len(inserts) == len(stations) and len(inserts) > 0, f"station inserts: {len(inserts)}")
for ins in inserts:
    check(ins.dxf.name == "STAZIONE" and ins.dxf.layer == "STAZIONI" and near(ins.dxf.xscale, K), "station insert")
    check(any(near(ins.dxf.insert.x, float(s["est"])) and near(ins.dxf.insert.y, float(s["nord"])) for s in stations),
          f"station at {ins.dxf.insert}")
check([e.dxftype() for e in doc.blocks.get("STAZIONE")] == ["POLYLINE", "POINT"], "station block")

root = ET.parse(svg).getroot()
svg_texts = [e for e in root.iter("{http://www.w3.org/2000/svg}text")]
check(len(svg_texts) == len(texts), f"SVG texts {len(svg_texts)} / DXF {len(texts)}")

# A book not reduced has nothing to draw; a missing -o is a usage error.
out = os.path.join(WORK, "grezzo.dxf")
r = run("book", "dxf", raw, "-o", out)
check(r.returncode == 1 and "ridotto" in r.stderr and not os.path.exists(out), f"raw book: {r.returncode} {r.stderr}")
r = run("book", "dxf", book)
check(r.returncode == 2, f"usage: {r.returncode}")
r = run("book", "dxf", os.path.join(WORK, "manca.libretto"), "-o", out)
check(r.returncode == 1 and not os.path.exists(out), f"missing book: {r.returncode}")

for f in failures:
    print("FALLITO:", f)
print(f"{len(failures)} differenze")
sys.exit(1 if failures else 0)
