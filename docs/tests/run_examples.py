#!/usr/bin/env python3
"""Runs the examples of the documentation, so that it cannot drift from the program.

    run_examples.py RILIEVO SOURCE_DIR WORK_DIR [--update-pictures]

An example is a fenced block whose info string is exactly `sh esempio`, in
README.md or in any docs/**/*.md. The blocks of one page run in order, each with
`sh -e`, in a fresh folder of their own holding copies of the files of
examples/, with the folder of RILIEVO first on PATH and a settings file and
data folder of their own. A block may be followed (blank lines between allowed)
by a comment naming the files it must write:

    <!-- produce: esempio.libretto coordinate.csv -->

A block that exits with a status other than 0, or leaves one of those files
missing or empty, fails the test.

Pictures: every SVG a page's examples write whose picture is in docs/immagini/
(`docs/immagini/<name>.png` for `<name>.svg`) is rendered again with
rsvg-convert (docs/immagini.py) and compared with the committed picture in size,
and its SVG with docs/immagini/immagini.json in the count of every element; with
--update-pictures the committed pictures and the counts are written anew
instead. Without rsvg-convert the comparison is skipped, said so, except under
CI (CI=true), which installs it.
"""
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True   # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import immagini  # noqa: E402  (docs/immagini.py)

FENCE_OPEN = "```sh esempio"
PRODUCE = re.compile(r"^<!--\s*produce:\s*(.*?)\s*-->\s*$")


def pages(source):
    """README.md and every Markdown page under docs/, in a stable order."""
    found = [os.path.join(source, "README.md")]
    for folder, dirs, files in os.walk(os.path.join(source, "docs")):
        dirs.sort()
        found += [os.path.join(folder, f) for f in sorted(files) if f.endswith(".md")]
    return [p for p in found if os.path.isfile(p)]


def examples(path):
    """The example blocks of a page: (line, script, files it must produce)."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    blocks = []
    i = 0
    while i < len(lines):
        if lines[i].rstrip() != FENCE_OPEN:
            i += 1
            continue
        start = i + 1
        j = start
        while j < len(lines) and not lines[j].startswith("```"):
            j += 1
        if j == len(lines):
            raise ValueError("%s:%d: blocco di esempio non chiuso" % (path, start))
        script = "\n".join(lines[start:j]) + "\n"
        k = j + 1
        while k < len(lines) and not lines[k].strip():
            k += 1
        produce = []
        if k < len(lines):
            m = PRODUCE.match(lines[k].strip())
            if m:
                produce = m.group(1).split()
        blocks.append((start, script, produce))
        i = j + 1
    return blocks


def scratch_for(work, source, page):
    rel = os.path.relpath(page, source)
    folder = os.path.join(work, rel.replace(os.sep, "__").replace(".md", ""))
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    examples_dir = os.path.join(source, "examples")
    for name in sorted(os.listdir(examples_dir)):
        src = os.path.join(examples_dir, name)
        if os.path.isfile(src):
            shutil.copy(src, os.path.join(folder, name))
    return folder


def environment(rilievo, folder):
    env = dict(os.environ)
    env["PATH"] = os.path.dirname(os.path.abspath(rilievo)) + os.pathsep + env.get("PATH", "")
    env["RILIEVO_INI"] = os.path.join(folder, ".rilievo.ini")
    env["XDG_DATA_HOME"] = os.path.join(folder, ".dati")
    env["LC_ALL"] = "C.UTF-8"
    return env


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    update = "--update-pictures" in sys.argv[1:]
    if len(args) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    rilievo, source, work = (os.path.abspath(a) for a in args)
    os.makedirs(work, exist_ok=True)
    failures = []
    svgs = {}   # name of an SVG -> the path an example wrote it to
    total = 0
    for page in pages(source):
        blocks = examples(page)
        if not blocks:
            continue
        rel = os.path.relpath(page, source)
        folder = scratch_for(work, source, page)
        env = environment(rilievo, folder)
        for line, script, produce in blocks:
            total += 1
            r = subprocess.run(["sh", "-e", "-c", script], cwd=folder, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, timeout=600)
            where = "%s:%d" % (rel, line)
            if r.returncode != 0:
                failures.append("%s: uscita %d\n%s\n--- uscita del blocco:\n%s" %
                                (where, r.returncode, script, r.stdout.decode("utf-8", "replace")[-4000:]))
                break   # the next blocks of the page build on this one
            for name in produce:
                p = os.path.join(folder, name)
                if not os.path.isfile(p) or os.path.getsize(p) == 0:
                    failures.append("%s: il blocco non ha scritto %s" % (where, name))
        for name in sorted(os.listdir(folder)):
            if name.endswith(".svg"):
                svgs.setdefault(name[:-4], os.path.join(folder, name))
    print("esempi eseguiti: %d" % total)

    pictures = immagini.committed(source)
    missing = sorted(set(pictures) - set(svgs))
    for name in missing:
        failures.append("immagine docs/immagini/%s.png: nessun esempio scrive %s.svg" % (name, name))
    renderer = shutil.which("rsvg-convert")
    if not renderer:
        msg = "rsvg-convert manca (Debian librsvg2-bin): confronto delle immagini saltato"
        if os.environ.get("CI") == "true":
            failures.append(msg)
        else:
            print(msg)
    elif update:
        immagini.update(source, {n: svgs[n] for n in pictures if n in svgs}, os.path.join(work, "png"))
    else:
        failures += immagini.check(source, {n: svgs[n] for n in pictures if n in svgs},
                                   os.path.join(work, "png"))
        print("immagini confrontate: %d" % len([n for n in pictures if n in svgs]))

    for f in failures:
        print("ERRORE " + f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
