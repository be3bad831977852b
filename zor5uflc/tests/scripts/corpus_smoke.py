#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Smoke test of the converters on the instrument corpus (public sample files
kept beside the project, never copied into it): every file through every
format of `rilievo import` ends with exit status 0 or 1 within the time
limit, never a crash, a sanitizer report or a hang; the Leica GSI and
Zeiss M5 files give the observations checked by hand below (the SDR and
Geodimeter samples are checked by the tests of their converters); the
Sokkia ".scr" samples, comma text, are refused as no SCR recording; and every
file is either detected (`rilievo import --detect`) or refused with a reason,
and one detected imports without --format giving no point without a name
and no point without any reading.

usage: corpus_smoke.py RILIEVO CORPUS_DIR SCRATCH_DIR
Exit 77 (skipped) when the corpus folder is absent.
"""
import concurrent.futures
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import libretto  # noqa: E402

FORMATI = ("1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16",
           "gt7", "mm2", "mmt", "scr", "zeiss", "tcr705", "leica1200", "pregeo")

# Files whose import without --format gives points without any reading, and
# why (the rest must give none).
SENZA_LETTURE = {}
LIMITE = 120   # seconds for one import

# Files of coordinates: (file, format found, known points, observed points).
# R4 and R5 hold one job; the station record of a height alone is reported,
# not read. The System 1200 export also holds its 711 measurements.
COORDINATE = [
    ("zeiss_m5/zeiss_elta_r55", "zeiss", 2, 0),
    ("zeiss_m5/zeiss_elta_r55-REC_500.tops", "zeiss", 122, 0),
    ("zeiss_m5/zeiss_elta_r55-R4.tops", "zeiss", 143, 0),
    ("zeiss_m5/zeiss_elta_r55-R5.tops", "zeiss", 143, 0),
    ("leica/leica_tcr_705", "tcr705", 42, 0),
    ("leica/leica_tcr_1205", "leica1200", 713, 711),
]

# One observation per file, checked by hand against the file's text.
# (file, format, point, slope distance, zenith, horizontal reading, target height)
CASI = [
    # *110002+00000000GDEM5415 21.024+...3545100 22.024+...9117510 31...0+...13825 87...0+...1300
    # 35 45' 10.0" = 35.752778 deg = 39.7253 gon; 91 17' 51.0" = 91.2975 deg = 101.4417 gon
    ("leica/leica_gsi16_gurob.gsi", 1, "GDEM5415", 13.825, 101.4417, 39.7253, 1.3),
    # 110001+00000001 21.322+03496940 22.322+09364360 31..00+00030485 87..10+00001500
    ("leica/leica_gsi8_ertola.gsi", 1, "1", 30.485, 93.6436, 34.9694, 1.5),
    # the same line by fixed columns: no "41" line, so the target height is 0
    ("leica/leica_gsi8_ertola.gsi", 3, "1", 30.485, 93.6436, 34.9694, 0.0),
    # *110015+000000000000BP03 21.322+...16901313 22.322+...9955914 31..00+...29462 87..10+...1565
    ("leica/network.GSI", 1, "BP03", 29.462, 99.5591, 169.0131, 1.565),
    # |SD 6.552 m |Hz 340.0105 DMS |V1 91.1619 DMS, after |th 1.534 m:
    # 340 01' 05" = 377.7978 gon; 91 16' 19" = 101.4133 gon
    ("zeiss_m5/180416-1.m5", 14, "2", 6.552, 101.4133, 377.7978, 1.534),
    # |SD 6.549 m |Hz 9.0108 DMS |V1 89.5743 DMS: 9 01' 08" = 10.0210 gon; 89 57' 43" = 99.9577 gon
    ("zeiss_m5/180416-2.m5", 14, "1", 6.549, 99.9577, 10.0210, 0.0),
    # |SD 6.651 m |Hz 352.2737 DMS |V1 89.5626 DMS: 391.6225 gon; 99.9340 gon
    ("zeiss_m5/180416-3.m5", 14, "1", 6.651, 99.9340, 391.6225, 1.577),
    # |SD 3.528 m |Hz 284.4538 DMS |V1 90.1028 DMS: 316.4006 gon; 100.1938 gon
    ("zeiss_m5/180416-4.m5", 14, "1", 3.528, 100.1938, 316.4006, 1.577),
]


def righe_che_iniziano(percorso, testa):
    with open(percorso, "rb") as f:
        return sum(1 for r in f.read().splitlines() if r.startswith(testa))


# A sanitizer report is no refusal: the programs exit with the sanitizers' own
# statuses, never 1.
def prova(rilievo, file, formato, scratch):
    libro = os.path.join(scratch, "%s.%s.libretto" % (file.replace("/", "_"), formato))
    if os.path.exists(libro):
        os.remove(libro)
    try:
        r = subprocess.run([rilievo, "import", file, "--format", formato, "-o", libro],
                           capture_output=True, timeout=LIMITE)
    except subprocess.TimeoutExpired:
        return "%s, format %s: no end after %d s" % (file, formato, LIMITE)
    if r.returncode not in (0, 1):
        return "%s, format %s: exit %d\n%s" % (file, formato, r.returncode,
                                                r.stderr.decode("utf-8", "replace")[-2000:])
    return None


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    rilievo, corpus, scratch = sys.argv[1:]
    strumenti = os.path.join(corpus, "instruments")
    if not os.path.isdir(strumenti):
        print("SKIP: no instrument corpus at %s" % strumenti)
        return 77
    os.makedirs(scratch, exist_ok=True)
    file = sorted(os.path.join(d, n) for d, _, ns in os.walk(strumenti) for n in ns)
    errori = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        for e in pool.map(lambda a: prova(rilievo, a[0], a[1], scratch), [(f, n) for f in file for n in FORMATI]):
            if e:
                errori.append(e)
    print("%d files through formats %s" % (len(file), ", ".join(FORMATI)))

    for nome, formato, punto, sd, zen, hz, hp in CASI:
        percorso = os.path.join(strumenti, nome)
        libro = os.path.join(scratch, "caso.libretto")
        if os.path.exists(libro):
            os.remove(libro)
        stato, uscita = libretto.importa(rilievo, percorso, formato, libro)
        if stato != 0:
            errori.append("%s, format %d: exit %d: %s" % (nome, formato, stato, uscita))
            continue
        _, punti = libretto.mostra(rilievo, libro)
        trovati = [p for p in punti if p["nome"] == punto]
        if not trovati:
            errori.append("%s, format %d: no point %s" % (nome, formato, punto))
            continue
        p = trovati[0]
        for cosa, nostro, atteso, tol in (("slope distance", p["sd"], sd, 6e-5), ("zenith", p["zen"], zen, 6e-5),
                                          ("horizontal reading", p["hz"], hz, 6e-5), ("target height", p["hp"], hp, 6e-4)):
            if nostro is None or abs(nostro - atteso) > tol:
                errori.append("%s, format %d, point %s: %s %s, expected %s" % (nome, formato, punto, cosa, nostro, atteso))
        if nome == "leica/network.GSI":
            # Its "41" code blocks are no points: one point per "11" line.
            attesi = righe_che_iniziano(percorso, b"*11")
            if len(punti) != attesi:
                errori.append("%s: %d points for %d point lines" % (nome, len(punti), attesi))
        print("%s, format %d: %d points; %s checked" % (nome, formato, len(punti), punto))
    # The Sokkia ".scr" samples are comma text, no block recordings: the
    # SCR converter must refuse them rather than import what it misreads.
    sokkia = os.path.join(strumenti, "sokkia_scr")
    for nome in sorted(os.listdir(sokkia)) if os.path.isdir(sokkia) else []:
        libro = os.path.join(scratch, "scr_testo.libretto")
        if os.path.exists(libro):
            os.remove(libro)
        stato, uscita = libretto.importa(rilievo, os.path.join(sokkia, nome), "scr", libro)
        if stato != 1 or "non è una registrazione SCR" not in uscita or os.path.exists(libro):
            errori.append("sokkia_scr/%s, format scr: exit %d, not refused as no recording: %s" % (nome, stato, uscita))
        else:
            print("sokkia_scr/%s, format scr: refused as no recording" % nome)
    # Detection: every file found or refused with its reason; a found file
    # imports as its first format without nameless or empty points.
    for percorso in file:
        nome = os.path.relpath(percorso, strumenti)
        r = subprocess.run([rilievo, "import", "--detect", percorso], capture_output=True, timeout=LIMITE)
        riga = r.stdout.decode("utf-8", "replace").rstrip("\n").split("\t")
        if r.returncode not in (0, 1) or len(riga) < 2 or riga[0] != percorso:
            errori.append("%s: --detect exit %d: %r" % (nome, r.returncode, r.stdout))
            continue
        if riga[1] == "?":
            if r.returncode != 1 or len(riga) < 3 or not riga[2]:
                errori.append("%s: refused without a reason: %r" % (nome, riga))
            else:
                print("%s: refused (%s)" % (nome, riga[2]))
            continue
        libro = os.path.join(scratch, "rilevato.libretto")
        if os.path.exists(libro):
            os.remove(libro)
        stato, uscita = libretto.importa(rilievo, percorso, None, libro)
        if stato == 1:
            print("%s: found as %s, not imported: %s" % (nome, riga[1], uscita.strip().splitlines()[-1]))
            continue
        if stato != 0:
            errori.append("%s: import exit %d: %s" % (nome, stato, uscita))
            continue
        _, punti = libretto.mostra(rilievo, libro)
        senza_nome = [p for p in punti if not p["nome"]]
        vuoti = [p for p in punti if p["sd"] is None and p["zen"] is None and p["hz"] is None]
        if senza_nome:
            errori.append("%s: %d points without a name" % (nome, len(senza_nome)))
        if vuoti and nome not in SENZA_LETTURE:
            errori.append("%s: %d points without any reading" % (nome, len(vuoti)))
        if not vuoti and nome in SENZA_LETTURE:
            errori.append("%s: now read whole: take it off SENZA_LETTURE" % nome)
        print("%s: found as %s, %d points" % (nome, riga[1], len(punti)))
    # Files of coordinates: read as known points (compared point by point
    # with Total Open Station's reading by tos_check.py).
    for nome, formato, noti, osservati in COORDINATE:
        percorso = os.path.join(strumenti, nome)
        libro = os.path.join(scratch, "noti.libretto")
        if os.path.exists(libro):
            os.remove(libro)
        r = subprocess.run([rilievo, "import", percorso, "-o", libro, "--json"], capture_output=True, timeout=LIMITE)
        uscita = r.stdout.decode("utf-8", "replace")
        atteso = '"format":"%s"' % formato
        if r.returncode != 0 or atteso not in uscita or '"known_points":%d,' % noti not in uscita \
                or '"points":%d,' % osservati not in uscita:
            errori.append("%s: expected %s with %d known points: exit %d %s" % (nome, formato, noti, r.returncode,
                                                                              uscita[:300]))
        else:
            print("%s: %s, %d known points" % (nome, formato, noti))
    for e in errori:
        print(e)
    return 1 if errori else 0


if __name__ == "__main__":
    sys.exit(main())
