#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""End-to-end test of `rilievo tool` (Debian's python3-ezdxf builds the input
drawings and reads the output back; skipped with 77 without it).

Usage: tool_cli.py RILIEVO SCRATCH_DIR BOOK (a field book whose station S1 is at 1000, 2000)
Expected figures are computed by hand in the cases below.
"""
import json
import os
import shutil
import subprocess
import sys

try:
    import ezdxf
except ImportError:
    print("python3-ezdxf non installato")
    # CI installs the oracle: there a missing module is a failure, not a skip.
    sys.exit(1 if os.environ.get("CI") == "true" else 77)

RILIEVO, OUT, BOOK = sys.argv[1:4]
shutil.rmtree(OUT, ignore_errors=True)
os.makedirs(OUT)
failures = []


def run(expected_rc, *args, fragment=None):
    p = subprocess.run([RILIEVO, *args], capture_output=True, text=True)
    if p.returncode != expected_rc:
        failures.append(f"rilievo {' '.join(args)}: exit {p.returncode}, expected {expected_rc}\n{p.stdout}{p.stderr}")
    elif fragment and fragment not in p.stdout + p.stderr:
        failures.append(f"rilievo {' '.join(args)}: '{fragment}' not in\n{p.stdout}{p.stderr}")
    return p.stdout


def script(name, text):
    path = os.path.join(OUT, name)
    with open(path, "w") as f:
        f.write(text)
    return path


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: {got!r}, expected {expected!r}")


# A drawing: two points and two 3-D polylines (the top and the foot of a slope).
doc = ezdxf.new("R12")
msp = doc.modelspace()
p1 = msp.add_point((1, 2, 3))
p2 = msp.add_point((10, 20, 0))
top = msp.add_polyline3d([(0, 0, 0), (10, 0, 0)])
foot = msp.add_polyline3d([(0, 5, 0), (10, 5, 0)])
drawing = os.path.join(OUT, "in.dxf")
doc.saveas(drawing)

# Distance: d 5, dz 12, slope 13 (3-4-5 and 5-12-13).
out = run(0, "tool", "distance", "--script", script("d.txt", "point 0 0 10\npoint 3 4 22\nrbutton\n"))
if out:
    j = json.loads(out)
    check("distance report", (j["report"]["distance"], j["report"]["dz"], j["report"]["slope_distance"]), (5, 12, 13))
    check("distance invariants", (j["ended"], j["tools_made"], j["tools_deleted"], j["default_restored"],
                                  j["events_open"]), (True, 1, 1, True, 0))
    check("distance created", j["created"], [])

# Coordinates of two points picked by handle and one at a position.
coords = os.path.join(OUT, "coord.txt")
out = run(0, "tool", "coordinates-file", "--drawing", drawing, "--file", coords, "--script",
          script("c.txt", f"# i due punti\npick {p1.dxf.handle}\npickat 10.2 20.1\nrbutton\n"))
with open(coords, newline="") as f:
    check("coordinate file", f.read(), ";1.000;2.000;3.000;\r\n;10.000;20.000;0.000;\r\n")
if out:
    check("coordinates report", json.loads(out)["report"], {"points": 2})

# A damaged drawing (a POINT without a layer, which the format does not allow) is mended as
# it is read: the point is put on layer 0 and picked.
damaged = script("damaged.dxf", "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n2\n30\n3\n0\nENDSEC\n0\nEOF\n")
coords = os.path.join(OUT, "coord_damaged.txt")
run(0, "tool", "coordinates-file", "--drawing", damaged, "--file", coords, "--script",
    script("cd.txt", "pickat 1 2\nrbutton\n"))
with open(coords, newline="") as f:
    check("coordinates from a damaged drawing", f.read(), ";1.000;2.000;3.000;\r\n")

# A points file drawn as named points: the coordinates file gives back their
# names and codes (B has no height: drawn at 0).
pts = script("punti.csv", "nome,est,nord,quota,codice\nA,1,2,3,OR spigolo\nB,10,20,,\n")
coords = os.path.join(OUT, "coord_nomi.txt")
out = run(0, "tool", "coordinates-file", "--points", pts, "--file", coords, "--script",
          script("cn.txt", "pickat 1 2\npickat 10 20\nrbutton\n"))
with open(coords, newline="") as f:
    check("named coordinate file", f.read(), "A;1.000;2.000;3.000;OR spigolo\r\nB;10.000;20.000;0.000;\r\n")
run(1, "tool", "coordinates-file", "--points", script("bad.csv", "1 2 3\n1 x 3\n"), "--file", coords, "--script",
    script("cn.txt", "rbutton\n"), fragment="Riga 2")

# Hachures every 2 m between the two polylines, written to OUT and read back.
result = os.path.join(OUT, "out.dxf")
out = run(0, "tool", "hachures", "--drawing", drawing, "-o", result, "--script",
          script("h.txt", f"pick {top.dxf.handle}\npickat 5 5\n"
                          "dialog FDlgInsertBarbette step=2 form=2 alternate=0\n"))
if out:
    j = json.loads(out)
    lines = [c for c in j["created"] if c["kind"] == "line"]
    check("hachures made", sorted(c["points"][0][0] for c in lines), [0, 2, 4, 6, 8, 10])
    check("hachures report", j["report"], {"ticks": 6})
    back = ezdxf.readfile(result)
    handles = {e.dxf.handle.upper() for e in back.modelspace() if e.dxftype() == "LINE"}
    check("hachures in OUT", handles, {c["handle"] for c in lines})

# A field book drawn as survey symbols: station S1 at (1000, 2000), its name label
# 0.6 up and right. Moving it changes the book, which is saved; a run that moves
# nothing leaves the file as it was.
book = os.path.join(OUT, "b.lib")
shutil.copy(BOOK, book)
run(0, "tool", "move-label", "--book", book, "--script", script("b0.txt", "pickat 1000.6 2000.6\nend\n"))
with open(book, "rb") as f, open(BOOK, "rb") as g:
    check("book untouched", f.read() == g.read(), True)
run(0, "tool", "move-label", "--book", book, "--script",
    script("b1.txt", "pickat 1000.6 2000.6\npoint 1002 2001\nend\n"), fragment="libretto salvato")
with open(book, "rb") as f, open(BOOK, "rb") as g:
    check("book saved", f.read() != g.read(), True)

# Errors: a bad script line names it; a tool still running writes nothing; usage.
run(1, "tool", "distance", "--script", script("bad.txt", "point 0 0\n\npoint 1 zz\n"), fragment="riga 3")
run(1, "tool", "distance", "--script", script("big.txt", "pick 123456789\n"), fragment="riga 1")
left = os.path.join(OUT, "left.dxf")
run(1, "tool", "distance", "-o", left, "--script", script("open.txt", "point 0 0\n"), fragment="ancora in esecuzione")
check("nothing written for a running tool", os.path.exists(left), False)
run(2, "tool", "nessuno", "--script", script("e.txt", "end\n"))
run(2, "tool", "distance")
run(1, "tool", "distance", "--drawing", os.path.join(OUT, "missing.dxf"), "--script", script("e2.txt", "end\n"))

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
