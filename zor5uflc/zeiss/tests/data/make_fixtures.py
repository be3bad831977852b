#!/usr/bin/env python3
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
         rec(2, "506", "A", "X       58.670", "Y       -59.853"),
         rec(3, b1="m     1.002785", b2="Om     399.9670"),
         rec(4, "506", "S", "X       63.174", "Y      -107.371", "Z     0.000"),
         rec(5, word="POLAR"),
         rec(6, word="INPUT", b1="th       1.500", b2="ih        0.000"),
         rec(7, "507", "S", b3="Z   157.454"),
         rec(8, "508", " 0863", "X       77.688", "Y       -91.484", "Z   156.261"),
         rec(9, "1234567", "MURO", "X     -1.5", "Y   2", "Z -0.25"),
         "END".ljust(80),
         rec(10, "999", "", "X 1", "Y 1", "Z 1")],
        [job("rec500.rec"),
         # 506 first with A (no height), then S: its place, the new values
         noto("506", "S", -107.371, 63.174, 0.0),
         noto("508", "0863", -91.484, 77.688, 156.261),
         noto("1234567", "MURO", 2.0, -1.5, -0.25)])
R5 = [r_line("R5", 1, "TR", "OR.COOR", ["", "", ""]),
      r_line("R5", 2, "KR", "A     0", [v("X", "0.000"), v("Y", "0.000"), ""]),
      r_line("R5", 3, "TR", "", ["m     0.999198", v("Om", "21.9645", "grd"), ""]),
      r_line("R5", 4, "KR", "S    11", [v("X", "23.926"), v("Y", "46.475"), v("Z", "0.000")]),
      r_line("R5", 5, "KR", "S     1", ["", "", v("Z", "12.232")]),
      r_line("R5", 6, "KR", "NTR1100", [v("X", "21.259"), v("Y", "59.620"), v("Z", "11.256")]),
      r_line("R5", 7, "KR", " A61111", [v("X", "100.000", "ft"), v("Y", "-20.5", "ft"), v("Z", "3", "ft")]),
      r_line("R5", 8, "KD", "PIL1112", [v("SD", "12.345"), v("Hz", "10.0000", "grd"), ""])]
R5_EXP = [noto("0", "A", 0.0, 0.0, None), noto("11", "S", 46.475, 23.926, 0.0),
          noto("1100", "NTR", 59.62, 21.259, 11.256), noto("1111", "A6", -20.5 * FT, 100 * FT, 3 * FT)]
F.write("r5.r5", "zeiss", "R5: KR points in metres and feet; TR text; a height alone and a KD record skipped",
        R5, [job("r5.r5")] + R5_EXP, end="\n")
R4 = [l.replace("For R5|Adr %04d|" % (i + 1), "For R4|") for i, l in enumerate(R5)]
F.write("r4.r4", "zeiss", "R4: the same records without addresses; last line without a line end",
        R4[:7], [job("r4.r4")] + R5_EXP, last_end=False)
F.save_cases()
