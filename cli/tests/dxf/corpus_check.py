#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads every file of the public DXF corpus with `rilievo dxf info --json` (the recovering
reading) and with --strict. Every file must load in the recovering reading; --strict must
refuse exactly the binary and damaged ones. For every file the model-space entities of the
kinds the drawing model holds, and of those the recovering reading lowers to them (SOLID
and TRACE to 3DFACE, SPLINE and LEADER to POLYLINE, DIMENSION to INSERT, an MTEXT to one
TEXT a line), are counted as ezdxf counts them (a DIMENSION whose block the reading does not
find is drawn from its definition points, counted among the repairs: its insert is then one
fewer, its lines and text up to two polylines and one text more) (ezdxf's strict reading; its
recover reading when that fails; the file's own ENTITIES records, read here, when ezdxf
cannot open the file or drops records whose handles collide), and those of the other kinds
must be among the records rilievo reports as not read. Where an ASCII file's MTEXT text chunk
(groups 3 and 1) ends in a blank, the words on either side of it, two words in ezdxf's plain
text, must stay two words in the TEXTs `rilievo dxf convert` makes of it: the words follow
each other there as often as in ezdxf's.
Usage: corpus_check.py RILIEVO CORPUS_DXF_FOLDER. Exit 0 when all agree, 1 otherwise, 77
(skipped) when the corpus is absent, or ezdxf is missing outside CI (CI=true installs it).
Run with /usr/bin/python3 (Debian's python3-ezdxf).
"""
import json
import os
import re
import subprocess
import sys
import tempfile

CI = os.environ.get("CI") in ("true", "1")
try:
    import ezdxf
    from ezdxf import recover
except ImportError:
    print("ezdxf non disponibile: confronto saltato")
    sys.exit(1 if CI else 77)

KINDS = {"POINT", "LINE", "CIRCLE", "ARC", "POLYLINE", "TEXT", "ATTDEF", "INSERT", "HATCH", "3DFACE", "ELLIPSE"}
# Files the strict reading refuses: binary, or damaged beyond what the format allows.
REFUSED = {"bin_dxf_r12.dxf", "bin_dxf_r2000.dxf", "ixmilia_diamond-bin.dxf", "duplicate_handles.dxf",
           "dxfparser_ellipse.dxf", "empty_handles.dxf", "ixmilia_bare.dxf", "r12_blocks_with_no_names.dxf",
           "recover02.dxf"}


# Kinds the recovering reading draws with the model's kinds.
LOWERED = {"SOLID": "3DFACE", "TRACE": "3DFACE", "SPLINE": "POLYLINE", "LEADER": "POLYLINE",
           "LWPOLYLINE": "POLYLINE"}


def kind_of(e):
    t = e.dxftype()
    if t == "POLYLINE" and (e.is_poly_face_mesh or e.is_polygon_mesh):
        return "POLYMESH"
    return LOWERED.get(t, t)


def mtext_range(m):
    """The TEXTs an MTEXT gives: its non-empty plain-text lines, or where it wraps up to
    one per word."""
    lines = [l for l in m.plain_text().split("\n") if l.strip()]
    return len(lines), max(len(lines), sum(len(l.split()) for l in lines))


def ezdxf_counts(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception:
        try:
            doc, _ = recover.readfile(path)
        except Exception:
            return None
    counts = {"MTEXT_MIN": 0, "MTEXT_MAX": 0}
    for e in doc.modelspace():
        k = kind_of(e)
        if k == "MTEXT":
            lo, hi = mtext_range(e)
            counts["MTEXT_MIN"] += lo
            counts["MTEXT_MAX"] += hi
            continue
        counts[k] = counts.get(k, 0) + 1
    return counts


def own_records(path):
    """Model-space records of the ENTITIES section of an ASCII file, by kind (None for a
    binary file)."""
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"AutoCAD Binary DXF"):
        return None
    lines = data.decode("latin-1").splitlines()
    counts = {}
    section = None
    kind = None
    paper = False
    flags = 0

    def close():
        if kind and not paper and kind not in ("VERTEX", "SEQEND", "ATTRIB", "ENDSEC"):
            k = LOWERED.get(kind, kind)
            if kind == "POLYLINE" and flags & (16 | 64):
                k = "POLYMESH"
            if k == "MTEXT":
                counts["MTEXT_MIN"] = counts.get("MTEXT_MIN", 0) + 1
                counts["MTEXT_MAX"] = 10 ** 9
                return
            counts[k] = counts.get(k, 0) + 1

    i = 0
    while i + 1 < len(lines):
        code, value = lines[i].strip(), lines[i + 1].strip()
        i += 2
        if code == "0":
            if section == "ENTITIES":
                close()
            kind, paper, flags = value.upper(), False, 0
            if value == "ENDSEC":
                section = None
        elif code == "2" and kind == "SECTION":
            section = value.upper()
            kind = None
        elif code == "67" and section == "ENTITIES":
            paper = value == "1"
        elif code == "70" and kind == "POLYLINE":
            try:
                flags = int(value)
            except ValueError:
                pass
    return counts


PLAIN_WORD = re.compile(r"^[A-Za-z0-9.,'-]+$")


def chunk_pairs(path):
    """The (last word, first word) pairs around the ends of an ASCII file's MTEXT text chunks
    that end in a blank or a tab, both words free of codes."""
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"AutoCAD Binary DXF"):
        return []
    lines = data.decode("latin-1").splitlines()
    pairs, chunks, inside = [], [], False

    def close():
        for a, b in zip(chunks, chunks[1:]):
            if a[-1:] in (" ", "\t") and b[:1] not in ("", " ", "\t") and a.split():
                tail, head = a.split()[-1], b.split()[0]
                if PLAIN_WORD.match(tail) and PLAIN_WORD.match(head):
                    pairs.append((tail, head))

    for i in range(0, len(lines) - 1, 2):
        code, value = lines[i].strip(), lines[i + 1]
        if code == "0":
            if inside:
                close()
            inside, chunks = value.strip() == "MTEXT", []
        elif inside and code in ("3", "1"):
            chunks.append(value)
    return pairs


def adjacent(words, pair):
    """How often the pair's words follow each other in words."""
    return sum((a, b) == pair for a, b in zip(words, words[1:]))


def chunk_faults(rilievo, name, path):
    """The chunk-end pairs that follow each other less often in the converted TEXTs than in
    ezdxf's plain text of the MTEXTs (glued into one word)."""
    pairs = chunk_pairs(path)
    if not pairs:
        return []
    try:
        doc = ezdxf.readfile(path)
    except Exception:
        return []
    theirs = [w for m in doc.modelspace().query("MTEXT") for w in m.plain_text().split()]
    pairs = sorted(p for p in set(pairs) if adjacent(theirs, p))
    if not pairs:
        return []
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "out.dxf")
        run = subprocess.run([rilievo, "dxf", "convert", path, out], capture_output=True)
        if run.returncode != 0:
            return ["%s: convert esce con %d" % (name, run.returncode)]
        ours = [w for t in ezdxf.readfile(out).modelspace().query("TEXT") for w in t.dxf.text.split()]
    return ["%s: le parole %r a fine pezzo di MTEXT separate %d volte, attese %d" %
            (name, p, adjacent(ours, p), adjacent(theirs, p)) for p in pairs if adjacent(ours, p) != adjacent(theirs, p)]


def records(counts):
    return sum(v for k, v in counts.items() if k != "MTEXT_MAX")


def info(rilievo, path, strict):
    args = [rilievo, "dxf", "info", "--json", path] + (["--strict"] if strict else [])
    run = subprocess.run(args, capture_output=True)
    out = run.stdout.decode("utf-8", "replace")
    return run.returncode, (json.loads(out) if run.returncode == 0 else out + run.stderr.decode("utf-8", "replace"))


def main():
    rilievo, folder = sys.argv[1], sys.argv[2]
    if not os.path.isdir(folder):
        print("corpus assente: %s" % folder)
        sys.exit(77)
    files = sorted(f for f in os.listdir(folder) if os.path.isfile(os.path.join(folder, f)))
    faults = []
    refused = set()
    for name in files:
        path = os.path.join(folder, name)
        rc, strict = info(rilievo, path, True)
        if rc == 1:
            refused.add(name)
        elif rc != 0:
            faults.append("%s --strict: uscita %d" % (name, rc))
        rc, got = info(rilievo, path, False)
        if rc != 0:
            faults.append("%s: uscita %d: %s" % (name, rc, got))
            continue
        want = ezdxf_counts(path)
        own = own_records(path)
        if want is None or (own is not None and records(own) > records(want)):
            want = own
        if want is None:
            faults.append("%s: né ezdxf né questo script sanno leggerlo" % name)
            continue
        ents, skipped = got["entities"], got["skipped"]
        drawn = sum(r["count"] for r in got["repairs"] if r["kind"] == "dimension_block")
        dims = want.pop("DIMENSION", 0)
        if drawn > dims:
            faults.append("%s: %d quote disegnate senza blocco, ma solo %d quote" % (name, drawn, dims))
        want["INSERT"] = want.get("INSERT", 0) + dims - drawn
        lo, hi = want.pop("MTEXT_MIN", 0), want.pop("MTEXT_MAX", 0)
        texts, plain = ents.get("TEXT", 0), want.get("TEXT", 0)
        if not plain + lo <= texts <= plain + hi + drawn:
            faults.append("%s: TEXT %d, attesi da %d a %d (TEXT e righe di MTEXT)" % (name, texts, plain + lo, plain + hi))
        polys, plain = ents.get("POLYLINE", 0), want.get("POLYLINE", 0)
        if not plain <= polys <= plain + 2 * drawn:
            faults.append("%s: POLYLINE %d, attese da %d a %d" % (name, polys, plain, plain + 2 * drawn))
        for k in sorted(set(want) | set(ents)):
            n = want.get(k, 0)
            if k in ("TEXT", "POLYLINE"):
                continue
            if k in KINDS:
                if ents.get(k, 0) != n:
                    faults.append("%s: %s %d, atteso %d" % (name, k, ents.get(k, 0), n))
            elif k == "POLYMESH":
                if skipped.get("POLYLINE", 0) < n:
                    faults.append("%s: maglie %d non lette, attese almeno %d" % (name, skipped.get("POLYLINE", 0), n))
            elif skipped.get(k, 0) < n:
                faults.append("%s: %s non letti %d, attesi almeno %d" % (name, k, skipped.get(k, 0), n))
        faults += chunk_faults(rilievo, name, path)
    if refused != REFUSED:
        faults.append("--strict rifiuta %s, attesi %s" % (sorted(refused), sorted(REFUSED)))
    for f in faults:
        print(f)
    print("%d file, %d differenze" % (len(files), len(faults)))
    sys.exit(1 if faults or not files else 0)


if __name__ == "__main__":
    main()
