"""Opens every DXF file named on the command line the way other programs will: with
ezdxf.readfile (no recovery) and its auditor, and with GDAL's ogrinfo. Prints one line per
file: the file name, then KIND=COUNT for the model-space entities ezdxf sees (sorted), then
ogr=N, the feature count ogrinfo reports. Exits 1 when a reader refuses a file or the
auditor finds errors, 77 when ezdxf or ogrinfo is missing."""
import re
import shutil
import subprocess
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)
if shutil.which("ogrinfo") is None:
    sys.exit(77)

status = 0
for path in sys.argv[1:]:
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        for e in auditor.errors:
            print(f"{path}: auditor: {e.message}", file=sys.stderr)
        status = 1
    counts = {}
    for e in doc.modelspace():
        counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
    r = subprocess.run(["ogrinfo", "-ro", "-al", "-so", path], capture_output=True, text=True)
    if r.returncode != 0:
        print(f"{path}: ogrinfo: {r.stderr.strip()}", file=sys.stderr)
        status = 1
    m = re.search(r"Feature Count: (\d+)", r.stdout)
    kinds = " ".join(f"{k}={v}" for k, v in sorted(counts.items()))
    print(f"{path} {kinds} ogr={m.group(1) if m else -1}")
sys.exit(status)
