#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads the GSI fixtures listed in data/tops.txt with Total Open Station's
GSI parser (Debian package totalopenstation, an independent reader) and with
`rilievo import`, and checks that they agree: point names, horizontal
readings and zenith angles (converted from the parser's unit to gon), slope
distances, target heights, and the instrument heights of the stations.

With CORPUS_DIR, the Leica GSI files of the instrument corpus are compared
too, through format 1 (points only: their stations follow rules of their own).

usage: gsi_tops_oracle.py RILIEVO DATA_DIR SCRATCH_DIR [CORPUS_DIR]
Exit 0 when all agree, 1 on a difference, 77 (skipped) when the parser is
not installed.
"""
import os
import sys

# The parser takes a line's units from the first word of a set: make its
# choice the same on every run.
if os.environ.get("PYTHONHASHSEED") != "0":
    os.environ["PYTHONHASHSEED"] = "0"
    os.execv(sys.executable, [sys.executable] + sys.argv)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "scripts"))
import libretto  # noqa: E402

try:
    from totalopenstation.formats.leica_gsi import FormatParser
except ImportError as e:
    print("SKIP: Total Open Station not installed (%s)" % e)
    # CI installs the oracle: there a missing module is a failure, not a skip.
    sys.exit(1 if os.environ.get("CI") == "true" else 77)

FOOT = 0.3048


def gon(valore, unita):
    """An angle of the parser, in its unit, to gon."""
    if unita == "gon":
        return valore
    if unita == "deg":
        return valore / 0.9
    if unita == "mil":
        return valore / 16.0
    if unita == "dms":
        testo = "%.5f" % abs(valore)
        d, f = testo.split(".")
        deg = int(d) + int(f[0:2]) / 60.0 + int(f[2:]) / 10.0 / 3600.0
        return (deg if valore >= 0 else -deg) / 0.9
    raise ValueError(unita)


def metri(valore, unita):
    return valore * FOOT if unita in ("feet", "dfeet") else valore


def confronta(nome, nostro, loro, tol, errori, cosa):
    if nostro is None or loro is None or abs(nostro - loro) > tol:
        errori.append("%s: %s: ours %s, parser %s" % (nome, cosa, nostro, loro))


CORPUS_GSI = ["leica/leica_gsi16_gurob.gsi", "leica/leica_gsi8_ertola.gsi", "leica/network.GSI"]


def verifica(rilievo, cartella, scratch, file, stazioni_anche=True):
    errori = []
    percorso = os.path.join(cartella, file)
    formato = 1
    if stazioni_anche:
        with open(percorso + ".atteso") as f:
            formato = int(f.readline().split()[1])
    libro = os.path.join(scratch, file.replace("/", "_") + ".libretto")
    if os.path.exists(libro):
        os.remove(libro)
    stato, uscita = libretto.importa(rilievo, percorso, formato, libro)
    if stato != 0:
        return ["%s: rilievo import failed (%d): %s" % (file, stato, uscita)]
    stazioni, punti = libretto.mostra(rilievo, libro)
    with open(percorso, newline="", errors="replace") as f:
        testo = f.read()
    try:
        feature = FormatParser(testo).raw_line
    except (KeyError, IndexError, ValueError, UnboundLocalError) as e:
        if stazioni_anche:
            raise
        # A corpus file the parser cannot read is no comparison.
        print("%s: the parser cannot read it (%s %s): skipped" % (file, type(e).__name__, e))
        return []
    po = [x.properties for x in feature if x.desc == "PO"]
    if not stazioni_anche:
        # Lines of coordinates only are points without observations here,
        # known points there: not compared.
        punti = [p for p in punti if (p["hz"], p["zen"], p["sd"]) != (None, None, None)]
    st = [x.properties for x in feature if x.desc == "ST"]
    if len(po) != len(punti) or not po:
        return ["%s: %d points, the parser %d" % (file, len(punti), len(po))]
    for nostro, loro in zip(punti, po):
        nome = "%s %s" % (file, loro["point_name"])
        if nostro["nome"] != loro["point_name"]:
            errori.append("%s: name %r" % (nome, nostro["nome"]))
        confronta(nome, nostro["hz"], gon(loro["angle"], loro["angle_unit"]), 6e-5, errori, "horizontal reading")
        confronta(nome, nostro["zen"], gon(loro["z_angle"], loro["angle_unit"]), 6e-5, errori, "zenith")
        sd = metri(loro["dist"], loro["dist_unit"])
        if not (nostro["sd"] is None and sd is not None and sd <= 0.001):   # no distance, as the book keeps it
            confronta(nome, nostro["sd"], sd, 6e-5, errori, "slope distance")
        confronta(nome, nostro["hp"], metri(loro["th"], loro["dist_unit"]), 6e-4, errori, "target height")
        if stazioni_anche and loro["ih"] is not None:
            confronta(nome, nostro["stazione"]["hs"], metri(loro["ih"], loro["dist_unit"]), 6e-4, errori,
                      "instrument height of its station")
    nominate = [s for s in stazioni if s["nome"]]
    if formato == 1 and stazioni_anche:
        if len(nominate) != len(st):
            errori.append("%s: %d stations, the parser %d" % (file, len(nominate), len(st)))
        for nostra, loro in zip(nominate, st):
            if nostra["nome"] != loro["point_name"]:
                errori.append("%s: station %r, the parser %r" % (file, nostra["nome"], loro["point_name"]))
            confronta(file + " " + loro["point_name"], nostra["hs"], metri(loro["ih"], loro["dist_unit"]), 6e-4,
                      errori, "instrument height")
    print("%s (format %d): %d stations, %d points checked" % (file, formato, len(nominate), len(punti)))
    return errori


def main():
    if len(sys.argv) not in (4, 5):
        print(__doc__)
        return 2
    rilievo, cartella, scratch = sys.argv[1:4]
    os.makedirs(scratch, exist_ok=True)
    with open(os.path.join(cartella, "tops.txt")) as f:
        files = [r.strip() for r in f if r.strip()]
    errori = []
    for file in files:
        errori += verifica(rilievo, cartella, scratch, file)
    strumenti = os.path.join(sys.argv[4], "instruments") if len(sys.argv) == 5 else ""
    if strumenti and os.path.isdir(strumenti):
        for file in CORPUS_GSI:
            errori += verifica(rilievo, strumenti, scratch, file, stazioni_anche=False)
    else:
        print("no instrument corpus: only the fixtures compared")
    for e in errori:
        print(e)
    return 1 if errori else 0


if __name__ == "__main__":
    sys.exit(main())
