#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Smoke test of `rilievo import` as a new user runs it, on the instrument
corpus (public sample files kept beside the project, never copied into it):
every file through `rilievo import --detect FILE` and `rilievo import FILE -o
BOOK` without --format ends with exit status 0, or 1 with a message on
standard error; never a signal or an abort (134), a sanitizer report, the
last line of defence of the program ("errore interno") or a hang.

usage: import_corpus_smoke.py RILIEVO CORPUS_DIR SCRATCH_DIR
Exit 77 (skipped) when the corpus folder is absent.
"""
import concurrent.futures
import os
import subprocess
import sys

LIMITE = 120   # seconds for one command
SANITIZER = ("AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:")


def esegue(comando):
    try:
        r = subprocess.run(comando, capture_output=True, timeout=LIMITE)
    except subprocess.TimeoutExpired:
        return None, "no end after %d s" % LIMITE
    return r, r.stderr.decode("utf-8", "replace")


def prova(rilievo, percorso, nome, scratch):
    errori = []
    libro = os.path.join(scratch, nome.replace("/", "_") + ".libretto")
    if os.path.exists(libro):
        os.remove(libro)
    for comando in ([rilievo, "import", "--detect", percorso], [rilievo, "import", percorso, "-o", libro]):
        r, err = esegue(comando)
        cosa = "%s: %s" % (nome, " ".join(comando[1:2] + comando[2:3]))
        if r is None:
            errori.append("%s: %s" % (cosa, err))
            continue
        if r.returncode not in (0, 1):
            errori.append("%s: exit %d (a signal or an abort)\n%s" % (cosa, r.returncode, err[-2000:]))
        elif r.returncode == 1 and not err.strip() and "\t?\t" not in r.stdout.decode("utf-8", "replace"):
            errori.append("%s: exit 1 without a message" % cosa)
        if any(s in err for s in SANITIZER):
            errori.append("%s: sanitizer report\n%s" % (cosa, err[-2000:]))
        if "errore interno" in err:
            errori.append("%s: an exception reached the last line of defence: %s" % (cosa, err.strip()))
    return nome, errori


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
        for nome, e in pool.map(lambda p: prova(rilievo, p, os.path.relpath(p, strumenti), scratch), file):
            errori.extend(e)
            print("%s: %s" % (nome, "FAIL" if e else "ok"))
    print("%d files through detection and import" % len(file))
    for e in errori:
        print(e)
    return 1 if errori else 0


if __name__ == "__main__":
    sys.exit(main())
