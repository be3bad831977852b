"""Opens every DXF file named on the command line the way other programs will: with
ezdxf.readfile (no recovery) and its auditor, and with GDAL's ogrinfo. Prints one line per
file: the file name, then KIND=COUNT for the model-space entities ezdxf sees (sorted), then
ogr=N, the feature count of ogrinfo's "entities" layer (blocks not expanded), then
hatches=NAME,... the pattern names of the HATCH entities. Exits 1 when a reader refuses a
file, the auditor finds an error or has to fix anything, or ogrinfo counts other than
ezdxf's model space (an insert array counting one feature a copy); 77 when ezdxf or
ogrinfo is missing (1 under CI=true, which installs them). With --allow-fixes first, the
auditor's fixes are printed but do not fail the run."""
import os
import re
import shutil
import subprocess
import sys

CI = os.environ.get("CI") in ("true", "1")
try:
    import ezdxf
except ImportError:
    sys.exit(1 if CI else 77)
if shutil.which("ogrinfo") is None:
    sys.exit(1 if CI else 77)

args = sys.argv[1:]
allow_fixes = bool(args) and args[0] == "--allow-fixes"
if allow_fixes:
    args = args[1:]
status = 0
for path in args:
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for e in auditor.errors:
        print(f"{path}: auditor: {e.message}", file=sys.stderr)
        status = 1
    for f in auditor.fixes:
        print(f"{path}: auditor fixed: {f.message}", file=sys.stderr)
        if not allow_fixes:
            status = 1
    counts = {}
    hatches = []
    msp = 0
    for e in doc.modelspace():
        counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
        msp += e.dxf.row_count * e.dxf.column_count if e.dxftype() == "INSERT" else 1
        if e.dxftype() == "HATCH":
            hatches.append(e.dxf.pattern_name)
    r = subprocess.run(["ogrinfo", "-ro", "-al", "-so", "--config", "DXF_INLINE_BLOCKS", "FALSE", path],
                       capture_output=True, text=True)
    if r.returncode != 0:
        print(f"{path}: ogrinfo: {r.stderr.strip()}", file=sys.stderr)
        status = 1
    m = re.search(r"Layer name: entities.*?Feature Count: (\d+)", r.stdout, re.S)
    ogr = int(m.group(1)) if m else -1
    if ogr != msp:
        print(f"{path}: ogrinfo counts {ogr} entities, ezdxf {msp}", file=sys.stderr)
        status = 1
    kinds = " ".join(f"{k}={v}" for k, v in sorted(counts.items()))
    print(f"{path} {kinds} ogr={ogr} hatches={','.join(hatches)}")
sys.exit(status)
