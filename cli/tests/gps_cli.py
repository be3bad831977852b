#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""End-to-end test of `rilievo gps` (standard library only).

Usage: gps_cli.py RILIEVO SCRATCH_DIR FIT_CASES
The GPS points and common points come from the fit cases of the GPS book
(zor3dtgp/tests/data/fit_cases.txt, made with numpy and PROJ); the command's
tables must give the same values to 0.1 mm.
"""
import csv
import os
import shutil
import subprocess
import sys

RILIEVO, OUT, CASES = sys.argv[1:4]
TOL = 1e-4
failures = []


def run(expected_rc, *args, fragment=None):
    p = subprocess.run([RILIEVO, *args], capture_output=True, text=True)
    text = p.stdout + p.stderr
    if p.returncode != expected_rc:
        failures.append(f"rilievo {' '.join(args)}: exit {p.returncode}, expected {expected_rc}\n{text}")
    elif fragment and fragment not in text:
        failures.append(f"rilievo {' '.join(args)}: '{fragment}' not in\n{text}")
    return text


def rows(path):
    with open(path, newline="") as fh:
        return list(csv.DictReader(fh))


def near(what, got, exp):
    if exp == "-":
        if got != "":
            failures.append(f"{what}: {got!r}, expected empty")
        return
    if got == "" or abs(float(got) - float(exp)) > TOL:
        failures.append(f"{what}: {got!r}, expected {exp}")


shutil.rmtree(OUT, ignore_errors=True)
os.makedirs(OUT)
os.environ["RILIEVO_INI"] = os.path.join(OUT, "rilievo.ini")
os.environ["XDG_DATA_HOME"] = os.path.join(OUT, "data")

cases = [line.split() for line in open(CASES) if line.strip() and not line.startswith("#")]
pts = os.path.join(OUT, "punti.csv")
with open(pts, "w") as fh:
    fh.write("# nome,lat,lon,h,antenna,qualita,codici,descrizione\n")
    for c in cases:
        if c[0] == "gps":
            h = "" if c[4] == "-" else c[4]
            codes = "" if c[6] == "-" else c[6]
            fh.write(f"{c[1]},{c[2]},{c[3]},{h},{c[5]},1,{codes},punto {c[1]}\n")
for kind in ("local", "map"):
    with open(os.path.join(OUT, f"comuni_{kind}.csv"), "w") as fh:
        for c in cases:
            if c[0] == "ocm" and c[1] == kind:
                z = "" if c[5] == "-" else c[5]
                fh.write(f"{c[2]},{c[3]},{c[4]}" + (f",{z}\n" if kind == "local" else "\n"))
book = os.path.join(OUT, "libro.gps")

# import: a bad row fails and writes no book; a good file makes one
bad = os.path.join(OUT, "bad.csv")
with open(bad, "w") as fh:
    fh.write("A,45,9,100,1.5\nB,quarantacinque,9,100,1.5\n")
run(1, "gps", "import", bad, "-o", book, fragment="riga 2")
if os.path.exists(book):
    failures.append("a failed import wrote the book")
run(2, "gps", "import", pts)
run(0, "gps", "import", pts, "-o", book, "--group", "Firenze", fragment="12 punti")
run(0, "gps", "show", book, fragment="Firenze")
run(0, "gps", "systems", book, fragment="EPSG:25833")
run(1, "gps", "transform", book, "--to", "EPSG:4326", fragment="sistema sconosciuto")
run(1, "gps", "transform", book, "--to", "EPSG:3003", "--geoid", os.path.join(OUT, "none.gtx"))

# fit on the local common points: the numpy values
fit = os.path.join(OUT, "fit.csv")
run(0, "gps", "fit", book, "--common", os.path.join(OUT, "comuni_local.csv"), "--csv", fit, fragment="punti usati 9")
expected = [c for c in cases if c[0] == "plane"]
got = rows(fit)
if len(got) != len(expected):
    failures.append(f"fit: {len(got)} rows, expected {len(expected)}")
for g, e in zip(got, expected):
    if g["name"] != e[1]:
        failures.append(f"fit: row {g['name']} where {e[1]} expected")
    near(f"fit {e[1]} X", g["X"], e[2])
    near(f"fit {e[1]} Y", g["Y"], e[3])
    near(f"fit {e[1]} res", g["res"], e[4])

hfit = os.path.join(OUT, "heights.csv")
run(0, "gps", "fit", book, "--common", os.path.join(OUT, "comuni_local.csv"), "--heights", "--csv", hfit)
for g, e in zip(rows(hfit), [c for c in cases if c[0] == "height"]):
    near(f"heights {e[1]} Z", g["Z"], e[2])
    near(f"heights {e[1]} res", g["res"], e[3])

# A record is usable only with what its component needs, and every record left
# out is named with its reason (from the fixture: G8's GPS point has no QU code,
# G9's no OR code, G10 no ellipsoidal height, NOGPS no GPS point at all).
local = os.path.join(OUT, "comuni_local.csv")
for args, said in [
    (["--heights"], ["escluso G10: il punto GPS non ha quota ellissoidica",
                     "escluso G8: nessun punto GPS col codice QU di questo nome",
                     "escluso NOGPS: nessun punto GPS col codice QU di questo nome", "punti usati 8"]),
    ([], ["escluso G9: nessun punto GPS col codice OR di questo nome",
          "escluso NOGPS: nessun punto GPS col codice OR di questo nome", "punti usati 9"]),
]:
    table = os.path.join(OUT, "esclusi.csv")
    text = run(0, "gps", "fit", book, "--common", local, "--csv", table, *args)
    for f in said:
        if f not in text:
            failures.append(f"gps fit {args}: '{f}' not in\n{text}")
    named = {line.split(":")[0].split()[1] for line in text.splitlines() if line.startswith("escluso ")}
    unusable = {r["name"] for r in rows(table) if r["usable"] == "0"}
    if named != unusable:
        failures.append(f"gps fit {args}: told {sorted(named)}, not usable {sorted(unusable)}")
    if any(r["used"] == "1" and r["usable"] == "0" for r in rows(table)):
        failures.append(f"gps fit {args}: a record used without being usable")

# --apply names the points it leaves out of its list (no latitude/longitude)
# and those whose height it could not compute.
book2 = os.path.join(OUT, "libro2.gps")
pts2 = os.path.join(OUT, "punti2.csv")
with open(pts, newline="") as fh, open(pts2, "w") as out:
    out.write(fh.read() + "G99,,,,1.8,1,OR.QU,senza posizione\n")
run(0, "gps", "import", pts2, "-o", book2, "--group", "Firenze", fragment="13 punti")
listed = os.path.join(OUT, "applicati.csv")
text = run(0, "gps", "fit", book2, "--common", local, "--heights", "--apply", "--csv", listed,
           fragment="tralasciato G99: senza latitudine e longitudine")
for f in ("quota non calcolata per G10: senza quota ellissoidica", "senza quota: 1, tralasciati: 1"):
    if f not in text:
        failures.append(f"gps fit --apply: '{f}' not in\n{text}")
names = [r["nome"] for r in rows(listed)]
if "G99" in names or len(names) != 12:
    failures.append(f"gps fit --apply listed {names}")
if [r["quota"] for r in rows(listed) if r["nome"] == "G10"] != [""]:
    failures.append("gps fit --apply: G10 has no ellipsoidal height, yet a height")

# switching a point off changes the fit; one-point form
ex = os.path.join(OUT, "ex.csv")
run(0, "gps", "fit", book, "--common", os.path.join(OUT, "comuni_local.csv"), "--exclude", "G1", "--csv", ex,
    fragment="punti usati 8")
if rows(ex)[0]["used"] != "0":
    failures.append("--exclude G1 left G1 used")
run(0, "gps", "fit", book, "--common", os.path.join(OUT, "comuni_local.csv"), "--origin", "G2", "--scale", "1",
    "--rotation", "0", "--local", "cassini", fragment="punti usati 1")
run(1, "gps", "fit", book, "--common", os.path.join(OUT, "comuni_local.csv"), "--origin", "NESSUNO")
run(2, "gps", "fit", book, "--common", os.path.join(OUT, "comuni_local.csv"), "--local", "utm")

# map shift, kept in the book: a later transform lands on the shifted values
run(0, "gps", "shift", book, "--common", os.path.join(OUT, "comuni_map.csv"), "--to", "EPSG:3003",
    "--csv", os.path.join(OUT, "shift.csv"), fragment="conservato")
for g, e in zip(rows(os.path.join(OUT, "shift.csv")), [c for c in cases if c[0] == "shiftpt"]):
    near(f"shift {e[1]} X", g["X"], e[2])
    near(f"shift {e[1]} Y", g["Y"], e[3])
coords = os.path.join(OUT, "coord.csv")
run(0, "gps", "transform", book, "--to", "EPSG:3003", "--csv", coords, fragment="quote H sono ellissoidiche")
by_name = {}
for r in rows(coords):
    by_name.setdefault(r["name"], r)
for e in [c for c in cases if c[0] == "shiftpt"]:
    near(f"transform {e[1]} E", by_name[e[1]]["E"], e[2])
    near(f"transform {e[1]} N", by_name[e[1]]["N"], e[3])
if by_name["G10"]["E"] != "" or by_name["G10"]["H"] != "":
    failures.append("G10 has no elevation: its coordinates must be empty")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("gps cli: ok")
