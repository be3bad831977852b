#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Compares our reading of the instrument fixtures with an independent
parser, Total Open Station (Debian package totalopenstation; its modules load
under the system Python):
  - SDR33 files (sdr/tests/data/tos_*.sdr): the ids and descriptions of the
    station records ("02TP") that its SDR33 reader gives;
  - Geodimeter area files (geodimeter/tests/data/tos_*.are): the point names and
    codes that its area-file reader gives (ours: the observed points, then the
    known points of coordinates only). It has no reader of the readings of
    job files: those of the public DT.job are checked against the
    coordinates of DT.are by the converter's own tests.
  - the RW5 and Nikon RAW files of the public corpus (CORPUS_DIR/instruments,
    when given and present): its named observations in order, each with its
    station, horizontal reading, zenith angle and slope distance converted
    here to gon and metres (DDD.MMSS from its digits, feet 0.3048 m, US
    survey feet 1200/3937 m), within 0.1 mgon and 0.1 mm plus half the last
    digit `book show` prints; for RW5 also its backsights (BK records: the
    back point and circle reading, ours an observation with no distance or
    zenith angle). A station it names itself ("station_N", "stN")
    is our station without a name; a distance it reads as 0 is our none.
  - the files of coordinates of the public corpus: Zeiss REC 500 and R5,
    Leica TCR report and System 1200 export, and the station ("02TP") and
    coordinate ("08TP") records of the SDR33 samples: the points it reads
    are our known points of the same names with the same east, north and
    height (0.1 mm plus half the last digit printed), the last of a name
    when it gives one twice. Its R5 reader names X the east (its REC 500
    reader the north, as the recorder does); it reads only the measured
    points of the 1200 export (ours also the control points and stations)
    and gives an R5 record of a height alone the coordinates of the record
    before it (ours reports it skipped): those names are left out.
Ours come from `rilievo import FILE --format N` and `rilievo book show`.
Usage: tos_check.py RILIEVO SCRATCH_DIR ZOR5UFLC_DIR [CORPUS_DIR]. Exit 0
when they agree, 1 when they do not, 77 when Total Open Station is not
installed.
"""
import glob
import os
import re
import subprocess
import sys

try:
    from totalopenstation.formats.sokkia_sdr33 import FormatParser as Sdr33Parser
    from totalopenstation.formats.trimble_are import FormatParser as AreParser
    from totalopenstation.formats.carlson_rw5 import FormatParser as Rw5Parser
    from totalopenstation.formats.nikon_raw_v200 import FormatParser as NikonParser
    from totalopenstation.formats.zeiss_rec_500 import FormatParser as Rec500Parser
    from totalopenstation.formats.zeiss_r5 import FormatParser as R5Parser
    from totalopenstation.formats.leica_tcr_705 import FormatParser as Tcr705Parser
    from totalopenstation.formats.leica_tcr_1205 import FormatParser as Tcr1205Parser
except ImportError as e:
    print("Total Open Station non disponibile (%s): confronto saltato" % e)
    # CI installs the oracle: there a missing module is a failure, not a skip.
    sys.exit(1 if os.environ.get("CI") == "true" else 77)

STATION = re.compile(r'^  Stazione (.*?)  iden "(.*?)"  h\.str ')
POINT = re.compile(r'^    Punto (.*?)  codice "(.*?)"  dist\.incl ')
KNOWN = re.compile(r'^  (\S.*?)  "(.*?)"  ')
OBS = re.compile(r'^    Punto (.*?)  codice ".*?"  dist\.incl (\S+)  zenit (\S+)  oriz (\S+)  ')
METRI = {"meter": 1.0, "feet": 0.3048, "ussfeet": 1200.0 / 3937.0}
SINTETICA = re.compile(r'^(station_|st)\d+$')
TOLLERANZA = 1e-4 + 5e-5


def gon(value, unit):
    """An angle of Total Open Station's reading, in gon."""
    v = float(value)
    if unit == "gon":
        return v
    if unit == "deg":
        return v / 0.9
    # DDD.MMSS, from its digits
    neg = v < 0
    text = "%.6f" % abs(v)
    d, f = text.split(".")
    g = int(d) + int(f[0:2]) / 60.0 + float(f[2:4] + "." + f[4:]) / 3600.0
    return (-g if neg else g) / 0.9


def rw5_notes(text):
    """For each observation record of an RW5 file, in order, whether it is a
    note ("--SS,..."): Total Open Station reads those too (one observation
    each, in file order); we keep notes as notes (the set means a collector
    writes after the measured sets)."""
    out = []
    for line in text.splitlines():
        code = line.split(",")[0]
        if code.strip("-") in ("SS", "TR", "BD", "BR", "FD", "FR"):
            out.append(code.startswith("--"))
    return out


def tos_observations(features, notes=None, backsights=False):
    """(station, point, hz, zenith, slope) of the named observations; those
    whose entry in `notes` is true are left out. With `backsights` (RW5), a
    backsight (its "BS" feature: the back point and its circle reading) is an
    observation of its set-up with no zenith angle or distance, as our RW5
    reader makes it; it may come before the station feature of its set-up,
    which names it. Otherwise backsights are left out."""
    out = []
    station = ""
    n = -1
    backsight = None
    for f in features:
        p = f.properties
        if p.get("desc") == "BS" and not backsights:
            continue
        if p.get("desc") == "BS":
            hz = None if p.get("circle") in (None, "") else gon(p["circle"], p["angle_unit"])
            backsight = (p["point_name"], hz)
            continue
        if p.get("desc") == "PO":
            n += 1
            if notes is not None and n < len(notes) and notes[n]:
                continue
        if p.get("desc") == "ST":
            station = p["point_name"]
        if backsight is not None and p.get("desc") in ("ST", "PO"):
            out.append((station, backsight[0], backsight[1], None, None))
            backsight = None
        if p.get("desc") == "PO" and p.get("point_name"):
            k = METRI[p["dist_unit"]]
            dist = p.get("dist")
            sd = None if dist in (None, 0, 0.0) else float(dist) * k
            hz = None if p.get("angle") is None else gon(p["angle"], p["angle_unit"])
            z = None if p.get("z_angle") is None else gon(p["z_angle"], p["angle_unit"])
            out.append((p.get("station_name", station), p["point_name"], hz, z, sd))
    if backsight is not None:
        out.append((station, backsight[0], backsight[1], None, None))
    return out


def our_observations(rilievo, scratch, path, fmt):
    book = os.path.join(scratch, os.path.basename(path) + ".libretto")
    if os.path.exists(book):
        os.remove(book)
    subprocess.run([rilievo, "import", path, "--format", fmt, "-o", book, "--quiet"], check=True,
                   capture_output=True)
    out = subprocess.run([rilievo, "book", "show", book], check=True, capture_output=True).stdout.decode("utf-8")
    obs = []
    station = ""
    for line in out.splitlines():
        m = STATION.match(line)
        if m:
            station = m.group(1)
        m = OBS.match(line)
        if m:
            vals = [None if x == "-" else float(x) for x in m.group(2, 3, 4)]
            obs.append((station, m.group(1), vals[2], vals[1], vals[0]))
    return obs


def stessa(a, b):
    if a is None or b is None:
        return a is None and b is None
    return abs(a - b) <= TOLLERANZA


def confronta(path, ours_, theirs):
    """The differences, as lines; empty when they agree."""
    diff = []
    if len(ours_) != len(theirs):
        diff.append("%d osservazioni nostre, %d di TOS" % (len(ours_), len(theirs)))
    for i, (o, t) in enumerate(zip(ours_, theirs)):
        stazione = o[0] == t[0] or (o[0] == "" and SINTETICA.match(t[0]))
        if not stazione or o[1] != t[1] or not all(stessa(x, y) for x, y in zip(o[2:], t[2:])):
            diff.append("osservazione %d: noi %s, TOS %s" % (i + 1, o, t))
            if len(diff) > 5:
                break
    return diff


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


NOTO = re.compile(r'^  (\S.*?)  "(.*?)"  X (\S+) Y (\S+) Z (\S+)')


def our_known(rilievo, scratch, path, fmt):
    """Our known points of a file: name -> (east, north, height or None)."""
    book = os.path.join(scratch, os.path.basename(path) + ".noti.libretto")
    if os.path.exists(book):
        os.remove(book)
    subprocess.run([rilievo, "import", path, "--format", fmt, "-o", book, "--quiet"], check=True,
                   capture_output=True)
    out = subprocess.run([rilievo, "book", "show", book], check=True, capture_output=True).stdout.decode("utf-8")
    noti = {}
    known = False
    for line in out.splitlines():
        known = known or line == "Punti di orientamento:"
        m = NOTO.match(line) if known else None
        if m:
            noti[m.group(1)] = tuple(None if x == "-" else float(x) for x in m.group(3, 4, 5))
    return noti


def tos_known(features, x_is_north, segnaposto=False):
    """Total Open Station's points: name -> (east, north, height), the last
    of a name. With `segnaposto`, points at 1.00, 1.00, 1.00 are left out:
    its TCR reader means to pass over them, but compares the fields with
    their blanks and keeps them."""
    out = {}
    for f in features:
        c = f.geometry.coords[0]
        x, y = float(c[0]), float(c[1])
        z = float(c[2]) if len(c) > 2 else None
        if segnaposto and (x, y, z) == (1.0, 1.0, 1.0):
            continue
        out[str(f.id).strip()] = (y, x, z) if x_is_north else (x, y, z)
    return out


def sdr_known(text):
    """Total Open Station's 02TP and 08TP points of an SDR33 file (those whose
    ids it can read)."""
    parser = Sdr33Parser(text)
    feats = []
    for line in text.splitlines():
        if line[:2] in ("02", "08") and parser.is_point(line):
            try:
                feats.append(parser.get_point(line))
            except ValueError:
                continue
    return feats


def r5_height_only(text):
    """The names (as its R5 reader cuts them) of the point records with no X."""
    out = set()
    for line in text.splitlines():
        f = line.split("|")
        if len(f) > 3 and f[2].startswith("KR") and not any(b.startswith("X") for b in f[3:6]):
            out.add(f[2][6:10].strip())
    return out


def tcr1205_not_measured(text, parser):
    """Rows of three numbers that its System 1200 reader passes over."""
    out = set()
    for line in text.splitlines():
        t = line.split()
        try:
            [float(v) for v in t[1:4]]
        except ValueError:
            continue
        if len(t) > 3 and not parser.is_point(line):
            out.add(t[0])
    return out


def confronta_noti(ours_, theirs, fuori=frozenset()):
    diff = []
    for nome, (e, n, z) in sorted(theirs.items()):
        if nome in fuori:
            continue
        o = ours_.get(nome)
        if o is None:
            diff.append("%s: TOS sì, noi no" % nome)
        elif not (stessa(o[0], e) and stessa(o[1], n) and (z is None or stessa(o[2], z))):
            diff.append("%s: noi %s, TOS %s" % (nome, o, (e, n, z)))
    for nome in sorted(set(ours_) - set(theirs) - set(fuori)):
        diff.append("%s: noi sì, TOS no" % nome)
    return diff[:6]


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
    corpus = os.path.join(sys.argv[4], "instruments") if len(sys.argv) > 4 else ""
    campioni = [("carlson_rw5", "rw5", Rw5Parser), ("nikon_raw", "nikon", NikonParser)]
    if not corpus or not os.path.isdir(corpus):
        print("campioni pubblici assenti: confronto RW5 e Nikon saltato")
        campioni = []
    for cartella, fmt, parser in campioni:
        for path in sorted(glob.glob(os.path.join(corpus, cartella, "*"))):
            text = open(path, encoding="latin-1").read()
            # Only the files that are of the format (the folder holds others).
            rilevato = subprocess.run([rilievo, "import", "--detect", path],
                                      capture_output=True).stdout.decode().strip().split("\t")
            if len(rilevato) < 2 or rilevato[1].split(",")[0] != fmt:
                print("%s: non %s, non confrontato" % (path, fmt))
                continue
            theirs = tos_observations(parser(text).raw_line, rw5_notes(text) if fmt == "rw5" else None,
                                      backsights=fmt == "rw5")
            ours_ = our_observations(rilievo, scratch, path, fmt)
            checked += 1
            diff = confronta(path, ours_, theirs) if theirs else ["TOS non legge osservazioni"]
            if diff:
                failures += 1
                print("%s: osservazioni diverse\n  %s" % (path, "\n  ".join(diff)))
            else:
                print("%s: %d osservazioni uguali" % (path, len(ours_)))
    # Files of coordinates: (folder/file, our format, its points, names left out)
    coordinate = []
    if corpus and os.path.isdir(corpus):
        def testo(nome):
            return open(os.path.join(corpus, nome), encoding="latin-1").read()
        for nome in ("zeiss_m5/zeiss_elta_r55", "zeiss_m5/zeiss_elta_r55-REC_500.tops"):
            coordinate.append((nome, "zeiss", tos_known(Rec500Parser(testo(nome)).points, False), set()))
        nome = "zeiss_m5/zeiss_elta_r55-R5.tops"
        coordinate.append((nome, "zeiss", tos_known(R5Parser(testo(nome)).points, True), r5_height_only(testo(nome))))
        # 1.00, 1.00, 1.00 stands for no coordinates: left out by both.
        nome = "leica/leica_tcr_705"
        coordinate.append((nome, "tcr705", tos_known(Tcr705Parser(testo(nome)).points, False, True), set()))
        nome = "leica/leica_tcr_1205"
        p1205 = Tcr1205Parser(testo(nome))
        loro = tos_known(p1205.points, False)
        coordinate.append((nome, "leica1200", loro, tcr1205_not_measured(testo(nome), p1205) - set(loro)))
        for sdr in sorted(glob.glob(os.path.join(corpus, "sokkia_sdr", "*"))):
            nome = os.path.relpath(sdr, corpus)
            loro = tos_known(sdr_known(testo(nome)), False)
            if loro:
                coordinate.append((nome, "10", loro, set()))
    for nome, fmt, loro, fuori in coordinate:
        path = os.path.join(corpus, nome)
        # Ours beyond its reading are left out when it passes over them.
        nostri = our_known(rilievo, scratch, path, fmt)
        nostri = {k: v for k, v in nostri.items() if k in loro or k not in fuori}
        checked += 1
        diff = confronta_noti(nostri, loro, fuori)
        if not loro or diff:
            failures += 1
            print("%s: punti noti diversi\n  %s" % (nome, "\n  ".join(diff or ["TOS non legge punti"])))
        else:
            print("%s: %d punti noti uguali" % (nome, len(loro) - len(fuori & set(loro))))
    print("%d file confrontati, %d diversi" % (checked, failures))
    sys.exit(1 if failures or checked == 0 else 0)


if __name__ == "__main__":
    main()
