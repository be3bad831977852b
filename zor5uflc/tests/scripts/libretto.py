# SPDX-License-Identifier: MIT
"""What `rilievo book show` prints, read back: the stations and points of a
field book (standard library only)."""
import re
import subprocess

STAZIONE = re.compile(r'^  Stazione (.*?)  iden "(.*)"  h\.str (\S+)  ')
PUNTO = re.compile(r'^    Punto (.*?)  codice "(.*)"  dist\.incl (\S+)  zenit (\S+)  oriz (\S+)  h\.pr (\S+)  ')


def numero(testo):
    return None if testo == "-" else float(testo)


def importa(rilievo, file, formato, libretto, env=None):
    """Runs `rilievo import` (the format found from the content when
    `formato` is None); returns (exit status, output)."""
    scelta = [] if formato is None else ["--format", str(formato)]
    r = subprocess.run([rilievo, "import", file] + scelta + ["-o", libretto],
                       capture_output=True, text=True, errors="replace", env=env, timeout=120)
    return r.returncode, r.stdout + r.stderr


def mostra(rilievo, libretto, env=None):
    """The book's stations as dicts (nome, iden, hs) and its points as dicts
    (nome, codice, sd, zen, hz, hp, stazione: the dict of their station)."""
    r = subprocess.run([rilievo, "book", "show", libretto], capture_output=True, text=True,
                       errors="replace", env=env, timeout=120, check=True)
    stazioni, punti = [], []
    for riga in r.stdout.splitlines():
        m = STAZIONE.match(riga)
        if m:
            stazioni.append({"nome": m.group(1), "iden": m.group(2), "hs": numero(m.group(3))})
            continue
        m = PUNTO.match(riga)
        if m:
            punti.append({"nome": m.group(1), "codice": m.group(2), "sd": numero(m.group(3)),
                          "zen": numero(m.group(4)), "hz": numero(m.group(5)), "hp": numero(m.group(6)),
                          "stazione": stazioni[-1]})
    return stazioni, punti
