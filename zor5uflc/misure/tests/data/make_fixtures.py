#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the format 12 fixtures (INPUT VALUES / PRISM / MEASURE lines of
KEY=VALUE items), one small file per behaviour, with the book each must
give ("<file>.expected", see libretto_atteso.py) and cases.txt. Units are
turned into gon and metres here by their definitions (a degree is 400/360
gon, a foot 0.3048 m). Standard library only.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests"))
from libretto_atteso import Fixtures, job, pun, sta  # noqa: E402

F = Fixtures(HERE)
FT = 0.3048


def deg(d, m=0, s=0.0):
    return (d + m / 60.0 + s / 3600.0) * 400.0 / 360.0


def write(name, what, lines, expected, **kw):
    F.write(name, "12", what, lines, [job(name)] + expected, **kw)


def main():
    lines = ["INPUT VALUES STN=ST1 IH=1.55 ID=PIL",
             "PRISM HT=1.3 PC=-30",
             "MEASURE/P1 HZ=123.4567 V=98.7654 SD=45.321 CODE=muro nord",
             "MEASURE/P2 HZ=1 V=100 SD=0 HT=2.0",
             "MEASURE/P3 HZ=1",
             "MEASURE/ HZ=1",
             "INPUT VALUES IH=1 ANG=DEG",
             "   MEASURE/P4 HZ=2 XX=5 V=abc   ",
             "comment line",
             "PRISM PC=0",
             "MEASURE/P5 SD=3"]
    expected = [sta("ST1", "PIL", 1.55), pun("P1", "muro nord", 1.3, 45.321, 98.7654, 123.4567),
                pun("P2", "", 2.0, None, 100.0, 1.0), pun("P3", "", 1.3, None, None, 1.0),
                pun("P4", "", 1.3, None, None, 2.0), pun("P5", "", None, 3.0, None, None)]
    for end, tag in (("\n", "lf"), ("\r\n", "crlf"), ("\r", "cr")):
        write("items_%s.f12" % tag, "every item, skipped lines, prism height until the next PRISM, %s" % tag,
              lines, expected, end=end)
    write("units.f12", "ANG=DEG, DMS, GON and DIST=FT, M hold until changed",
          ["INPUT VALUES STN=ST2 ANG=DEG DIST=FT",
           "MEASURE/P1 HZ=90 V=45 SD=100 HT=5",
           "PRISM HT=5",
           "INPUT VALUES STN=ST3 IH=10 ANG=DMS",
           "MEASURE/P2 HZ=123.45305 V=90.3 SD=10",
           "INPUT VALUES STN=ST4 ANG=GON DIST=M",
           "MEASURE/P3 HZ=123.45305 V=90.3 SD=10"],
          [sta("ST2", "", 0.0), pun("P1", "", 5 * FT, 100 * FT, deg(45), deg(90)),
           sta("ST3", "", 10 * FT), pun("P2", "", 5 * FT, 10 * FT, deg(90, 30), deg(123, 45, 30.5)),
           sta("ST4", "", 0.0), pun("P3", "", 5 * FT, 10.0, 90.3, 123.45305)], last_end=False)
    F.save_cases()


if __name__ == "__main__":
    main()
