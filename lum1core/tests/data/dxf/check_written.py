# SPDX-License-Identifier: MIT
"""Opens every DXF file named on the command line the way other programs will: with
ezdxf.readfile (no recovery) and its auditor, and with GDAL's ogrinfo. Prints one line per
file: the file name, then KIND=COUNT for the model-space entities ezdxf sees (sorted), then
ogr=N, the feature count of ogrinfo's "entities" layer (blocks not expanded), then
hatches=NAME,... the pattern names of the HATCH entities. Exits 1 when a reader refuses a
file, the auditor finds an error or has to fix anything, or ogrinfo counts other than
ezdxf's model space (an insert array counting one feature a copy); 77 when ezdxf or
ogrinfo is missing (1 under CI=true, which installs them)."""
import os
import re
import shutil
import subprocess
import sys

CI = os.environ.get("CI") in ("true", "1")
try:
    import ezdxf
    from ezdxf.entities.subentity import LinkedEntities
except ImportError:
    sys.exit(1 if CI else 77)
if shutil.which("ogrinfo") is None:
    sys.exit(1 if CI else 77)



# ezdxf's loader binds a block's POLYLINE (or INSERT) before linking the SEQEND read with it:
# binding makes a spare SEQEND, which the file's one then replaces, and the spare is left in
# the entity database with no owner, where the auditor deletes it as an orphan (ezdxf's own R12
# output shows it too). The spares are the loader's, not the file's: they are told apart as
# they are made and left out before auditing, so every record of the file is still audited.
_made, _spares = set(), []
_new_seqend = LinkedEntities.new_seqend
_link_seqend = LinkedEntities.link_seqend


def _made_seqend(self):
    _new_seqend(self)
    _made.add(id(self.seqend))


def _linked_seqend(self, seqend):
    old = getattr(self, "seqend", None)
    if old is not None and old is not seqend and id(old) in _made:
        _spares.append(old)
    _link_seqend(self, seqend)


LinkedEntities.new_seqend = _made_seqend
LinkedEntities.link_seqend = _linked_seqend


def drop_spare_seqends(doc):
    for spare in _spares:
        if spare.is_alive and spare.dxf.get("owner") is None:
            doc.entitydb.discard(spare)
            spare.destroy()
    _spares.clear()
    _made.clear()


args = sys.argv[1:]
status = 0
for path in args:
    doc = ezdxf.readfile(path)
    drop_spare_seqends(doc)
    auditor = doc.audit()
    for e in auditor.errors:
        print(f"{path}: auditor: {e.message}", file=sys.stderr)
        status = 1
    for f in auditor.fixes:
        print(f"{path}: auditor fixed: {f.message}", file=sys.stderr)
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
