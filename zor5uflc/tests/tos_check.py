#!/usr/bin/python3
"""Compares our reading of the instrument fixtures with an independent
parser, Total Open Station (Debian package totalopenstation; its modules load
under the system Python):
  - SDR33 files (sdr/tests/data/tos_*.sdr): the ids and descriptions of the
    station records ("02TP") that its SDR33 reader gives;
  - Geodimeter area files (geodimeter/tests/data/tos_*.are): the point names and
    codes that its area-file reader gives (ours: the observed points, then the
    known points of coordinates only).
Ours come from `rilievo import FILE --format N` and `rilievo book show`.
Usage: tos_check.py RILIEVO SCRATCH_DIR ZOR5UFLC_DIR. Exit 0 when they agree,
1 when they do not, 77 when Total Open Station is not installed.
"""
import glob
import os
import re
import subprocess
import sys

try:
    from totalopenstation.formats.sokkia_sdr33 import FormatParser as Sdr33Parser
    from totalopenstation.formats.trimble_are import FormatParser as AreParser
except ImportError as e:
    print("Total Open Station non disponibile (%s): confronto saltato" % e)
    sys.exit(77)

STATION = re.compile(r'^  Stazione (.*?)  iden "(.*?)"  h\.str ')
POINT = re.compile(r'^    Punto (.*?)  codice "(.*?)"  dist\.incl ')
KNOWN = re.compile(r'^  (\S.*?)  "(.*?)"  ')


def ours(rilievo, scratch, path, fmt):
    book = os.path.join(scratch, os.path.basename(path) + ".libretto")
    if os.path.exists(book):
        os.remove(book)
    subprocess.run([rilievo, "import", path, "--format", fmt, "-o", book], check=True, capture_output=True)
    out = subprocess.run([rilievo, "book", "show", book], check=True, capture_output=True).stdout.decode("utf-8")
    stations, points = [], []
    known = False
    for line in out.splitlines():
        # Points of coordinates only are known points, listed after the jobs.
        known = known or line == "Punti di orientamento:"
        m = KNOWN.match(line) if known else None
        if m:
            points.append((m.group(1), m.group(2)))
        m = STATION.match(line)
        if m:
            stations.append((m.group(1), m.group(2)))
        m = POINT.match(line)
        if m:
            points.append((m.group(1), m.group(2)))
    return stations, points


def main():
    rilievo, scratch, data = sys.argv[1:4]
    os.makedirs(scratch, exist_ok=True)
    failures = 0
    checked = 0
    for path in sorted(glob.glob(os.path.join(data, "sdr", "tests", "data", "tos_*.sdr"))):
        text = open(path, encoding="latin-1").read()
        parser = Sdr33Parser(text)
        theirs = []
        for line in text.splitlines():
            if line.startswith("02") and parser.is_point(line):
                f = parser.get_point(line)
                theirs.append((str(f.id), f.desc))
        stations, _ = ours(rilievo, scratch, path, "10")
        checked += 1
        if not theirs or stations != theirs:
            failures += 1
            print("%s: stazioni diverse\n  noi: %s\n  TOS: %s" % (path, stations, theirs))
    for path in sorted(glob.glob(os.path.join(data, "geodimeter", "tests", "data", "tos_*.are"))):
        text = open(path, encoding="latin-1").read()
        theirs = [(str(f.id), f.desc) for f in AreParser(text).points]
        _, points = ours(rilievo, scratch, path, "11")
        checked += 1
        if not theirs or points != theirs:
            failures += 1
            print("%s: punti diversi\n  noi: %s\n  TOS: %s" % (path, points, theirs))
    print("%d file confrontati, %d diversi" % (checked, failures))
    sys.exit(1 if failures or checked == 0 else 0)


if __name__ == "__main__":
    main()
