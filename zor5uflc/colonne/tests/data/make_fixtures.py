#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the format 5 fixtures (fixed-column lines marked "1" station and
"2" point by horizontal distance and height difference), one small file per
behaviour, with the book each must give ("<file>.expected", see
libretto_atteso.py) and cases.txt. Zenith and slope distance come from the
textbook formulas, rounded half away from zero (3 decimals for distances,
4 for angles). Standard library only.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests"))
from libretto_atteso import Fixtures, job, pun, sta, zenith_slope  # noqa: E402

F = Fixtures(HERE)


def line(mark, name, f2="", f3="", f4="", f5="", f6=""):
    """Columns 1 mark, 3-19 name, 20-29, 30-39, 40-49, 50-59, 60 on."""
    return (mark + " " + name.ljust(17) + f2.rjust(10) + f3.rjust(10) + f4.rjust(10) + f5.rjust(10) + f6).rstrip()


def rnd(v, decimals):
    s = 10 ** decimals
    return math.copysign(math.floor(abs(v) * s + 0.5), v) / s


def point(name, code, height, hz, hd, vd):
    v, sd = zenith_slope(vd, hd)
    return pun(name, code, height, None if sd == 0 else rnd(sd, 3), rnd(v, 4), rnd(hz, 4))


def write(name, what, lines, expected, **kw):
    F.write(name, "5", what, lines, [job(name)] + expected, **kw)


def main():
    lines = [line("1", "S1", "1.550", f6="PILASTRO"),
             line("2", "P1", "1.300", "123.45678", "30", "0", "muro"),
             line("2", "P2", "1.300", "200", "30", "-3", "spigolo"),
             line("2", "P3", "1.5", "10", "0", "0"),
             line("2", "P4", "1.5", "10", "25.1234", "4.5678"),
             line("3", "X", "1"), "", "2"]
    expected = [sta("S1", "PILASTRO", 1.55), point("P1", "muro", 1.3, 123.45678, 30, 0),
                point("P2", "spigolo", 1.3, 200, 30, -3), point("P3", "", 1.5, 10, 0, 0),
                point("P4", "", 1.5, 10, 25.1234, 4.5678)]
    for end, tag in (("\n", "lf"), ("\r\n", "crlf"), ("\r", "cr")):
        write("columns_%s.f5" % tag, "station and points, HD VD to zenith and slope, %s" % tag, lines, expected,
              end=end)
    write("missing.f5", "without HD or VD neither zenith nor slope; short lines give empty columns",
          [line("2", "P1", "1.5", "10", "", "3"), line("2", "P2", "1.5", "10", "20", ""), "2 P3", "1 S2"],
          [sta("", "", None), pun("P1", "", 1.5, None, None, 10.0), pun("P2", "", 1.5, None, None, 10.0),
           pun("P3", "", None, None, None, None), sta("S2", "", None)], last_end=False)
    F.save_cases()


if __name__ == "__main__":
    main()
