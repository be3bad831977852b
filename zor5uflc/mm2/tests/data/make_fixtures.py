#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the MM2 and MMT fixtures of the converter tests, one small file per
behaviour, with the book each must give ("<file>.expected": a first line
"avviso N", then one line per job "J name|oper|strum|date", station
"S name|iden|height" and point "P name|code|note|height|slope|zenith|hz",
six decimals, X for an invalid value) and cases.txt listing them.
Expected values are computed here from the numbers written, by the textbook
formulas. Standard library only.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests"))
from libretto_atteso import Fixtures, job, pun, sta, zenith_slope  # noqa: E402

F = Fixtures(HERE)
GS = "\x1d"   # field separator of MM2 records


def mm2(kind, *fields, closed=True):
    """An MM2 record: type, two characters, then the fields."""
    text = kind + "  " + GS.join(fields)
    return text + (GS if closed else "")


def mm2_cases():
    v1, s1 = zenith_slope(-30.0, 10.0)
    lines = [
        mm2("L", "CANTIERE", "Rossi", "TS-1", "x", "12/12/26"),
        mm2("S", "S1", "ST", "1.550", "20", "1013"),
        mm2("P", "P1", "muro", "1.300", "12.3456", "98.7654", "45.678"),
        mm2("P", "P2", "", "1.300", "200.5", "101.25", "0"),
        mm2("R", "R1", "", "1.500", "10.0000", "0", "25"),
        mm2("R", "R2", "spigolo", "1.500", "20.0000", "-30", "10"),
        mm2("X", "ignored", "1"),
    ]
    for end, tag in (("\n", "lf"), ("\r\n", "crlf"), ("\r", "cr")):
        F.write("basic_%s.mm2" % tag, "mm2", "records L S P R, %s line ends" % tag, lines,
              [job("CANTIERE", "Rossi", "TS-1", "12/12/26"), sta("S1", "ST", 1.55),
               pun("P1", "muro", 1.3, 45.678, 98.7654, 12.3456),
               pun("P2", "", 1.3, None, 101.25, 200.5),
               pun("R1", "", 1.5, 25.0, 100.0, 10.0),
               pun("R2", "spigolo", 1.5, s1, v1, 20.0)], avviso=1, end=end)
    # The last field of a line runs to the end of the line, also on a last
    # line without a line end.
    F.write("last_field.mm2", "mm2", "last field without separator, last line without line end",
          [mm2("S", "S1", "", "1.5", closed=False),
           mm2("P", "P1", "c", "1.3", "10", "100", "33.5", closed=False),
           mm2("P", "P2", "c", "1.3", "10", "100", "44.25", closed=False)],
          [job(""), sta("S1", "", 1.5), pun("P1", "c", 1.3, 33.5, 100.0, 10.0),
           pun("P2", "c", 1.3, 44.25, 100.0, 10.0)], last_end=False)
    # Lines shorter than the start of the fields give empty fields.
    F.write("short_lines.mm2", "mm2", "lines shorter than the field start",
          ["S", "P ", "", "L"],
          [job(""), sta("", "", None), pun("", "", None, None, None, None), job("")])
    F.write("r_invalid.mm2", "mm2", "R without both distances has neither zenith nor slope",
          [mm2("S", "S1", "", "1.5"), mm2("R", "R1", "", "1.5", "10", "", "25"),
           mm2("R", "R2", "", "1.5", "10", "abc", "25"), mm2("R", "R3", "", "1.5", "10", "5", "")],
          [job(""), sta("S1", "", 1.5), pun("R1", "", 1.5, None, None, 10.0),
           pun("R2", "", 1.5, None, None, 10.0), pun("R3", "", 1.5, None, None, 10.0)], avviso=1)


def mmt(tag, value):
    return "%-11s%s" % (tag, value)


def mmt_cases():
    lines = [mmt("LAV", "CANTIERE"), mmt("NOM", "Rossi"), mmt("STR", "TS-1"), mmt("DAT", "12/12/26"),
             mmt("STA", "S1"), mmt("IDE", "ST"), mmt("H-S", "1550"), mmt("TEM", "20000"), mmt("PRE", "1013000"),
             mmt("NUM", "P1"), mmt("COD", "muro"), mmt("H-P", "1500"), mmt("AZI", "123456"),
             mmt("ZEN", "98765"), mmt("DIS", "45678"),
             "short line", mmt("XYZ", "ignored"),
             mmt("NUM", "P2"), mmt("H-P", "1300"), mmt("AZI", "200500"), mmt("ZEN", "101250")]
    for end, tag in (("\n", "lf"), ("\r\n", "crlf"), ("\r", "cr")):
        F.write("basic_%s.mmt" % tag, "mmt", "thousandths, %s line ends" % tag, lines,
              [job("CANTIERE", "Rossi", "TS-1", "12/12/26"), sta("S1", "ST", 1.55),
               pun("P1", "muro", 1.5, 45.678, 98.765, 123.456),
               pun("P2", "", 1.3, None, 101.25, 200.5)], end=end)
    F.write("last_char.mmt", "mmt", "values keep their last character, also on a last line without line end",
          [mmt("STA", "S12"), mmt("H-S", "1555"), mmt("NUM", "P7"), mmt("DIS", "12345")],
          [job(""), sta("S12", "", 1.555), pun("P7", "", None, 12.345, None, None)], last_end=False)
    F.write("zen_before_num.mmt", "mmt", "ZEN before any NUM fills a slot of the station",
          [mmt("STA", "S1"), mmt("ZEN", "99000"), mmt("NUM", "P1"), mmt("DIS", "10000")],
          [job(""), sta("S1", "", None), pun("P1", "", None, 10.0, None, None)])
    # Ten characters and the line end make eleven: a tagged line, here a NUM
    # with an empty value that starts a point without a name.
    F.write("ten_chars.mmt", "mmt", "a NUM line of ten characters starts a point with an empty name",
          [mmt("NUM", "P1"), mmt("DIS", "10000"), "NUM       ", mmt("DIS", "20000"), "DIS      "],
          [job(""), sta("", "", None), pun("P1", "", None, 10.0, None, None),
           pun("", "", None, 20.0, None, None)])


def main():
    mm2_cases()
    mmt_cases()
    F.save_cases()


if __name__ == "__main__":
    main()
