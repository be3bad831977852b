# SPDX-License-Identifier: MIT
"""A drawing made with ezdxf, saved as ASCII and binary DXF, read by `rilievo dxf info --json`
(the two must read alike) and written back by `rilievo dxf convert` (the two must write the
same bytes): the shared steps of the
DXF checks that build their drawings with ezdxf."""
import os
import subprocess
import sys


def info(rilievo, path):
    run = subprocess.run([rilievo, "dxf", "info", "--json", path], capture_output=True)
    return run.returncode, run.stdout.decode("utf-8", "replace") + run.stderr.decode("utf-8", "replace")


def save_read_convert(rilievo, work, stem, doc, faults):
    """Saves doc as WORK/STEM.dxf and its binary twin, compares their readings and converts the
    ASCII one to WORK/STEM_out.dxf. Returns (info JSON text, output path), or None after adding
    the fault to faults."""
    ascii_path = os.path.join(work, stem + ".dxf")
    bin_path = os.path.join(work, stem + "_bin.dxf")
    doc.saveas(ascii_path)
    doc.saveas(bin_path, fmt="bin")
    rc_a, a = info(rilievo, ascii_path)
    rc_b, b = info(rilievo, bin_path)
    if rc_a != 0 or rc_b != 0:
        faults.append("%s: uscita %d / %d: %s %s" % (stem, rc_a, rc_b, a, b))
        return None
    if a != b:
        faults.append("%s: il binario si legge diverso\n%s\n%s" % (stem, a, b))
    out = os.path.join(work, stem + "_out.dxf")
    bin_out = os.path.join(work, stem + "_bin_out.dxf")
    for source, target in ((ascii_path, out), (bin_path, bin_out)):
        run = subprocess.run([rilievo, "dxf", "convert", source, target], capture_output=True)
        if run.returncode != 0:
            faults.append("%s: convert esce con %d" % (source, run.returncode))
            return None
    # Every entity, its points and texts, as the ASCII twin's: the files written are the same bytes.
    with open(out, "rb") as f, open(bin_out, "rb") as g:
        if f.read() != g.read():
            faults.append("%s: il binario si scrive diverso dal testo (%s, %s)" % (stem, out, bin_out))
    return a, out


def report(faults):
    """Prints the faults and their count; exits 1 when there are any, else 0."""
    for f in faults:
        print(f)
    print("%d differenze" % len(faults))
    sys.exit(1 if faults else 0)
