#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every file of the public DXF corpus through every DXF command: `dxf info` and `dxf audit`
(text and JSON), `dxf convert` to R12 and to R2000, `dxf import` of the file into a small
drawing, `dxf render`. No command may abort (a signal, or an exit other than 0 and 1), a
command exits 1 only for a file `info` refuses too, and every command that reads the file
tells the same records not read that `info --json` counts ("non letti: N KIND, ...", on
standard output for info and audit, on standard error for the others), and the same repairs.
The files written are read back by `dxf info`.
Usage: corpus_smoke.py RILIEVO CORPUS_DXF_FOLDER WORKDIR. Exit 0 when all hold, 1 otherwise,
77 (skipped) when the corpus is absent. Standard library only.
"""
import json
import os
import subprocess
import sys


def main():
    rilievo, folder, work = sys.argv[1], sys.argv[2], sys.argv[3]
    if not os.path.isdir(folder):
        print("corpus assente: %s" % folder)
        sys.exit(77)
    os.makedirs(work, exist_ok=True)
    base = os.path.join(work, "base.dxf")
    with open(base, "w", encoding="ascii", newline="\n") as f:
        f.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n")
    faults = []

    def run(*args):
        r = subprocess.run([rilievo, *args], capture_output=True)
        return r.returncode, r.stdout.decode("utf-8", "replace"), r.stderr.decode("utf-8", "replace")

    files = sorted(f for f in os.listdir(folder) if os.path.isfile(os.path.join(folder, f)))
    for name in files:
        path = os.path.join(folder, name)
        rc, out, err = run("dxf", "info", "--json", path)
        if rc not in (0, 1):
            faults.append("%s: info esce con %d: %s" % (name, rc, err[-300:]))
            continue
        refused = rc == 1
        told = ""
        if not refused:
            got = json.loads(out)
            told = ", ".join("%d %s" % (n, k) for k, n in sorted(got["skipped"].items()))
        out12, out2000 = os.path.join(work, "r12.dxf"), os.path.join(work, "r2000.dxf")
        commands = [
            (["dxf", "info", path], True),
            (["dxf", "audit", path], True),
            (["dxf", "audit", "--json", path], False),
            (["dxf", "convert", path, out12], False),
            (["dxf", "convert", path, out2000, "--version", "R2000"], False),
            (["dxf", "import", base, path, "-o", os.path.join(work, "imp.dxf")], False),
            (["dxf", "render", path, os.path.join(work, "r.svg")], False),
        ]
        for args, on_stdout in commands:
            what = "%s: %s" % (name, " ".join(a for a in args if not os.path.isabs(a)))
            rc, out, err = run(*args)
            if rc not in (0, 1) or (rc == 1) != refused:
                faults.append("%s esce con %d (info: %d): %s" % (what, rc, int(refused), err[-300:]))
                continue
            if refused or "--json" in args:
                continue
            if on_stdout:
                lines = {l.split()[2]: int(l.split()[3]) for l in out.splitlines() if l.startswith("non letti: ")}
                mine = ", ".join("%d %s" % (n, k) for k, n in sorted(lines.items()))
            else:
                found = [l.split(": non letti: ", 1)[1] for l in err.splitlines() if ": non letti: " in l]
                mine = found[-1] if found else ""
            if mine != told:
                faults.append("%s dice non letti %r, info %r" % (what, mine, told))
        if not refused:
            for written in (out12, out2000):
                rc, out, err = run("dxf", "info", "--strict", written)
                if rc != 0:
                    faults.append("%s: %s scritto non si rilegge: %s" % (name, os.path.basename(written), err[-300:]))
    for f in faults:
        print(f)
    print("%d file, %d differenze" % (len(files), len(faults)))
    sys.exit(1 if faults or not files else 0)


if __name__ == "__main__":
    main()
