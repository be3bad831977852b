#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the Zeiss Elta fixtures of the converter tests (format `zeiss`:
REC 500 fixed columns, R4 and R5 field-label lines), one small file per
behaviour, with the book each must give ("<file>.expected", see
libretto_atteso.py) and cases.txt listing them.

Points with X and Y are known points: X north, Y east, Z height; a value
in feet ("ft") * 0.3048. The job is named after the file. A point met again
keeps its place and takes the new values. Standard library only.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests"))
from libretto_atteso import Fixtures, job, noto  # noqa: E402

F = Fixtures(HERE, end="\r\n")
FT = 0.3048


def rec(adr, name="", code="", b1="", b2="", b3="", word=""):
    """A REC 500 line: address in 4-7, number right-aligned in 9-27 (or a
    word left-aligned), code in 28-32, values from 37, 52 and 68."""
    head = ("%7s " % ("%04d" % adr)) + (word.ljust(19) if word else name.rjust(19)) + code.ljust(5) + "    "
    line = head + b1.ljust(15) + b2.ljust(16) + b3.ljust(13)
    assert len(line) == 80 and line[36:37] in (" ", "X", "m", "t"), line
    return line


def lab(label, value, width):
    return (label.ljust(2) + value.rjust(width - 3)).ljust(width)


def r_line(fmt, adr, kind, info, blocks):
    """An R4 (adr None) or R5 line: the record block, three value blocks."""
    rec_ = (kind + " " + info).ljust(10)
    head = "For %s|" % fmt + ("" if adr is None else "Adr %04d|" % adr) + rec_ + "|"
    return head + "|".join(b.ljust(19) for b in blocks) + "|"


def v(label, value, unit="m"):
    return "%-2s%13s %-3s" % (label, value, unit)


F.write("rec500.rec", "zeiss", "REC 500: points of X, Y, Z; text records; a height alone skipped; END",
        [rec(1, word="OR.COOR"),
         rec(2, "601", "A", "X       41.250", "Y       -12.750"),
         rec(3, b1="m     1.000150", b2="Om     123.4567"),
         rec(4, "601", "S", "X       10.500", "Y      -20.125", "Z     5.000"),
         rec(5, word="POLAR"),
         rec(6, word="INPUT", b1="th       1.500", b2="ih        0.000"),
         rec(7, "602", "S", b3="Z   105.250"),
         rec(8, "603", " 0120", "X       30.001", "Y       -45.999", "Z   104.125"),
         rec(9, "1234567", "MURO", "X     -1.5", "Y   2", "Z -0.25"),
         "END".ljust(80),
         rec(10, "999", "", "X 1", "Y 1", "Z 1")],
        [job("rec500.rec"),
         # 601 first with A (no height), then S: its place, the new values
         noto("601", "S", -20.125, 10.5, 5.0),
         noto("603", "0120", -45.999, 30.001, 104.125),
         noto("1234567", "MURO", 2.0, -1.5, -0.25)])
R5 = [r_line("R5", 1, "TR", "OR.COOR", ["", "", ""]),
      r_line("R5", 2, "KR", "A     0", [v("X", "0.000"), v("Y", "0.000"), ""]),
      r_line("R5", 3, "TR", "", ["m     1.000150", v("Om", "123.4567", "grd"), ""]),
      r_line("R5", 4, "KR", "S    11", [v("X", "15.250"), v("Y", "33.125"), v("Z", "2.500")]),
      r_line("R5", 5, "KR", "S     1", ["", "", v("Z", "7.750")]),
      r_line("R5", 6, "KR", "MUR2001", [v("X", "12.345"), v("Y", "67.890"), v("Z", "8.125")]),
      r_line("R5", 7, "KR", " B72002", [v("X", "100.000", "ft"), v("Y", "-20.5", "ft"), v("Z", "3", "ft")]),
      r_line("R5", 8, "KD", "PIL1112", [v("SD", "12.345"), v("Hz", "10.0000", "grd"), ""])]
R5_EXP = [noto("0", "A", 0.0, 0.0, None), noto("11", "S", 33.125, 15.25, 2.5),
          noto("2001", "MUR", 67.89, 12.345, 8.125), noto("2002", "B7", -20.5 * FT, 100 * FT, 3 * FT)]
F.write("r5.r5", "zeiss", "R5: KR points in metres and feet; TR text; a height alone and a KD record skipped",
        R5, [job("r5.r5")] + R5_EXP, end="\n")
R4 = [l.replace("For R5|Adr %04d|" % (i + 1), "For R4|") for i, l in enumerate(R5)]
F.write("r4.r4", "zeiss", "R4: the same records without addresses; last line without a line end",
        R4[:7], [job("r4.r4")] + R5_EXP, last_end=False)
F.save_cases()
