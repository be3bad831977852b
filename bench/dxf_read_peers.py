#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Whole-process DXF reading side by side: dxf_read_driver (one thread, two threads) against
dxflib (bench/dxflib_read, built beside the driver when libdxflib-dev is installed) and ezdxf's
readfile, on the survey-like R12 file (make_survey_dxf.py) and cuts of it.

For each file and reader: the median wall time and CPU time of the reading over RUNS runs
(dxf_read_driver's read_s=, ezdxf's readfile timed inside its process), the CPU time and the
peak resident memory of the process (/usr/bin/time); then the growth exponent of each reader's
wall and CPU time over the sizes (least squares on the logarithms: 1 is linear). ezdxf runs under
/usr/bin/python3 (Debian's python3-ezdxf).

    bench/dxf_read_peers.py build/default/bin/dxf_read_driver survey.dxf [RUNS] [--no-ezdxf]

The cuts (1/8, 1/4, 1/2 of the file's entities, then the whole file) are written beside the
file, as FILE.cutN.dxf: each ends at a record boundary with ENDSEC and EOF.
"""
import math
import os
import statistics
import subprocess
import sys
import time

EZDXF = ("import sys, time, ezdxf\n"
         "t = time.perf_counter()\n"
         "doc = ezdxf.readfile(sys.argv[1])\n"
         "print('read_s=%.3f entities=%d' % (time.perf_counter() - t, len(doc.modelspace())), file=sys.stderr)\n")


def cut(path, fraction):
    """A copy of the file with the first fraction of its ENTITIES section."""
    out = "%s.cut%d.dxf" % (path, round(1 / fraction))
    if os.path.exists(out):
        return out
    data = open(path, "rb").read()
    start = data.index(b"ENTITIES")
    end = data.index(b"ENDSEC", start)
    at = start + int((end - start) * fraction)
    nl = b"\r\n" if b"\r\n" in data[:200] else b"\n"
    at = data.index(nl + b"  0" + nl + b"LINE" + nl, at)
    with open(out, "wb") as f:
        f.write(data[:at + len(nl)] + b"  0" + nl + b"ENDSEC" + nl + b"  0" + nl + b"EOF" + nl)
    return out


def run(cmd):
    """Wall time of the reading (read_s= on standard error), CPU time and peak memory of the
    process, as /usr/bin/time gives them (the child of a small process: a child of this
    script would count the script's memory in its peak)."""
    proc = subprocess.run(["/usr/bin/time", "-f", "rusage=%U %S %M"] + cmd, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True)
    if proc.returncode != 0:
        raise SystemExit("%s failed: %s" % (" ".join(cmd), proc.stderr))
    read_s = float(proc.stderr.split("read_s=")[1].split()[0])
    user, system, peak_kb = proc.stderr.split("rusage=")[1].split()[:3]
    return read_s, float(user) + float(system), float(peak_kb) * 1024 / 1e6


def exponent(sizes, times):
    xs = [math.log(s) for s in sizes]
    ys = [math.log(t) for t in times]
    mx, my = statistics.mean(xs), statistics.mean(ys)
    return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    with_ezdxf = "--no-ezdxf" not in sys.argv
    driver, path = args[0], args[1]
    runs = int(args[2]) if len(args) > 2 else 3
    files = [cut(path, f) for f in (1 / 8, 1 / 4, 1 / 2)] + [path]
    readers = {"rilievo 1 thread": lambda f: [driver, "--threads", "1", f],
               "rilievo 2 threads": lambda f: [driver, "--threads", "2", f]}
    dxflib = os.path.join(os.path.dirname(driver), "dxflib_read")
    if os.path.exists(dxflib):
        readers["dxflib"] = lambda f: [dxflib, f]
    if with_ezdxf:
        readers["ezdxf readfile"] = lambda f: ["/usr/bin/python3", "-c", EZDXF, f]
    sizes = [os.path.getsize(f) / 1e6 for f in files]
    results = {name: [] for name in readers}
    cpus = {name: [] for name in readers}
    print("| file (MB) | reader | read wall s | process CPU s | peak MB | peak / file size |")
    print("| --- | --- | --- | --- | --- | --- |")
    for f, mb in zip(files, sizes):
        for name, cmd in readers.items():
            # ezdxf once on the largest files: it takes minutes there.
            n = 1 if name.startswith("ezdxf") and mb > 30 else runs
            got = [run(cmd(f)) for _ in range(n)]
            wall = statistics.median(g[0] for g in got)
            cpu = statistics.median(g[1] for g in got)
            peak = max(g[2] for g in got)
            results[name].append(wall)
            cpus[name].append(cpu)
            print("| %.1f | %s | %.3f | %.3f | %.0f | %.2f |" % (mb, name, wall, cpu, peak, peak / mb), flush=True)
    for name, times in results.items():
        print("growth exponent of %s over %.0f-%.0f MB: wall %.2f, CPU %.2f"
              % (name, sizes[0], sizes[-1], exponent(sizes, times), exponent(sizes, cpus[name])))


if __name__ == "__main__":
    main()
