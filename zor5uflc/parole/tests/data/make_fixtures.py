#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the two-letter keyword fixtures (formats 4 and 6) of the converter
tests, one small file per behaviour, with the book each must give
("<file>.expected": a first line "avviso N", then one line per job
"J name|oper|strum|date", station "S name|iden|height" and point
"P name|code|note|height|slope|zenith|hz", six decimals, X for an invalid
value) and cases.txt listing them. Points given by height difference VD and
horizontal distance HD get zenith = atan(HD / VD) in gon (plus 200 when
negative, 100 for VD = 0) to 4 decimals and slope distance sqrt(VD² + HD²)
to 3 decimals, computed here. Standard library only.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests"))
from libretto_atteso import Fixtures, job, pun, sta, zenith_slope  # noqa: E402

F = Fixtures(HERE)


def half_up(v, decimals):
    """Rounding of halves away from zero."""
    scale = 10 ** decimals
    return math.floor(abs(v) * scale + 0.5) / scale * (1 if v >= 0 else -1)


def from_vd_hd(vd, hd):
    """Slope distance to 3 decimals and zenith to 4, as the converter rounds them."""
    v, sd = zenith_slope(vd, hd)
    return half_up(sd, 3), half_up(v, 4)


def format4():
    sd1, v1 = from_vd_hd(-30.0, 10.0)
    sd2, v2 = from_vd_hd(0.0, 25.0)
    lines = ["LA CANTIERE", "NS TS-1", "DA 13/12/26",
             "ST S100", "IS PILA", "HS 1.55",
             "PN P12", "IP MURO", "HP 1.3", "AZ 123.4567", "ZN 98.7654", "DT 45.678",
             "XX ignored", "   PN P13   ", "HP 1.5", "AZ 200", "ZH -30", "DO 10",
             "PN P14", "AZ 50", "ZN 100", "DT 0",
             "PN P15", "ZH 0", "DO 25",
             "PN P16", "AZ 10",
             "PN", "AZ 1",
             "PN P17", "AZ 2", "ZN 99", "DT 12.5"]
    expected = [job("CANTIERE", "", "TS-1", "13/12/26"), sta("100", "PILA", 1.55),
                pun("12", "MURO", 1.3, 45.678, 98.7654, 123.4567),
                pun("13", "", 1.5, sd1, v1, 200.0),
                pun("14", "", None, None, 100.0, 50.0),
                pun("15", "", None, sd2, v2, None),
                pun("16", "", None, None, None, 10.0),
                pun("", "", None, None, None, 1.0),
                pun("17", "", None, 12.5, 99.0, 2.0)]
    for end, tag in (("\n", "lf"), ("\r\n", "crlf"), ("\r", "cr")):
        F.write("basic_%s.f4" % tag, "4", "records, both modes, %s line ends" % tag, lines, expected, avviso=1, end=end)
    F.write("no_last_end.f4", "4", "the last record is closed at the end; its last character kept",
          ["ST S1", "PN P1", "DT 12.345"],
          [job(""), sta("1", "", None), pun("1", "", None, 12.345, None, None)], last_end=False)


def format6():
    F.write("no_in.f6", "6", "job named after the file",
          ["St #S1", "hs 1.55", "Pt #P1", "hp 1.3", "Az 123.4567", "Zn 98.7654", "Dt 45.678"],
          [job("no_in.f6"), sta("S1", "", 1.55), pun("P1", "", 1.3, 45.678, 98.7654, 123.4567)])
    sd1, v1 = from_vd_hd(-30.0, 10.0)
    F.write("with_in.f6", "6", "In names the job and codes the next item; marks in the third column",
          ["In CANTIERE", "St #S1", "hs 1.5",
           "In MURO", "Pt #P1", "Az=+12.5", "Zn=+98.5", "Dt=+20",
           "Pt #P2", "In LATER", "Ip SPIGOLO", "ZH -30", "DO 10", "Az 7",
           "st #S9", "Pt #P3",
           "Pt", "Dt 5"],
          [job("CANTIERE"), sta("S1", "CANTIERE", 1.5),
           pun("P1", "MURO", None, 20.0, 98.5, 12.5),
           pun("P2", "SPIGOLO", None, sd1, v1, 7.0),
           pun("P3", "LATER", None, None, None, None),
           pun("", "", None, 5.0, None, None)], avviso=1, end="\r\n")
    F.write("no_last_end.f6", "6", "values keep their last character, also on a last line without line end",
          ["Pt #P1", "Dt 12.345"], [job("no_last_end.f6"), sta("", "", None),
                                    pun("P1", "", None, 12.345, None, None)], last_end=False)


def main():
    format4()
    format6()
    F.save_cases()


if __name__ == "__main__":
    main()
