#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the format 8 fixtures (one-line "S" points and three-line
records up to "END"), one small file per behaviour, with the book each must
give ("<file>.expected", see libretto_atteso.py) and cases.txt. Heights are
written in millimetres. Standard library only.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests"))
from libretto_atteso import Fixtures, job, pun, sta  # noqa: E402

F = Fixtures(HERE)
NONE_STA = sta("", "", None)   # the station made for a point before any station


def write(name, what, lines, expected, **kw):
    F.write(name, "8", what, lines, [job(name)] + expected, **kw)


def main():
    lines = ["S101 1500 35.250 98.1234 123.4567",
             "ST1", "1550 1500 ST1 0 100 0", "X",
             "ST2", "1550   1500  P5 0 100   0", "X",
             "H", "P7 1300 12.5 99 200", "OR"]
    expected = [NONE_STA, pun("101", "", 1.5, 35.25, 98.1234, 123.4567),
                sta("ST1", "", 1.55), sta("ST2", "", 1.55), pun("P5", "", 1.5, None, 100.0, 0.0),
                pun("P7", "OR", 1.3, 12.5, 99.0, 200.0)]
    for end, tag in (("\n", "lf"), ("\r\n", "crlf"), ("\r", "cr")):
        write("records_%s.f8" % tag, "one-line point, station and point records, runs of blanks, %s" % tag,
              lines, expected, end=end)
    write("end.f8", "lines after END are not read",
          ["S1 1000 10 100 50", "", "END", "S2 1000 10 100 50", "H", "P9 1 2 3 4", "C"],
          [NONE_STA, pun("1", "", 1.0, 10.0, 100.0, 50.0)])
    write("short_tokens.f8", "a point line used up early: the further values are invalid",
          ["S102 1500", "H", "P3 1200", "C1"],
          [NONE_STA, pun("102", "", 1.5, None, None, None), pun("P3", "C1", 1.2, None, None, None)])
    write("cut_code.f8", "a record without its code line has an empty code",
          ["S1 1000 10 100 50", "H", "P8 1000 20 100 60"],
          [NONE_STA, pun("1", "", 1.0, 10.0, 100.0, 50.0), pun("P8", "", 1.0, 20.0, 100.0, 60.0)], last_end=False)
    write("cut_data.f8", "a record without its data line adds nothing",
          ["S1 1000 10 100 50", "HEADING"],
          [NONE_STA, pun("1", "", 1.0, 10.0, 100.0, 50.0)])
    write("tabs.f8", "a tab separates the fields of an S line as a blank does",
          ["S101\t1500\t35.250\t98.1234\t123.4567", "H", "P7 1300 12.5 99 200", "OR"],
          [NONE_STA, pun("101", "", 1.5, 35.25, 98.1234, 123.4567), pun("P7", "OR", 1.3, 12.5, 99.0, 200.0)])
    F.save_cases()


if __name__ == "__main__":
    main()
