#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Prints the line families of ezdxf's pattern tables for the ANSI31 ... ANSI38 rows (imperial
table) and the ACAD_ISO rows (ISO table), one family a line:

    NAME INDEX ANGLE_DEGREES BASE_X BASE_Y OFFSET_X OFFSET_Y DASH...

The offset is ezdxf's: the shift from one line to the next as a vector of the drawing (the
line's along and across offsets turned by its angle). Run with /usr/bin/python3
(python3-ezdxf); hatch_table_test.cpp compares our table with it family by family."""
from ezdxf.tools import pattern

imperial = pattern.load(measurement=0)
iso = pattern.load(measurement=1)
rows = [(n, imperial[n]) for n in sorted(imperial) if n.startswith("ANSI3")]
rows += [(n, iso[n]) for n in sorted(iso) if n.startswith("ACAD_ISO")]
for name, families in rows:
    for i, (angle, base, offset, dashes) in enumerate(families):
        values = [angle, base[0], base[1], offset[0], offset[1], *dashes]
        print(name, i, " ".join(f"{v:.12g}" for v in values))
