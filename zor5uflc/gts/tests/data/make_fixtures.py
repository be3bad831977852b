#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the fixtures of the serial-download converter tests (format gts),
with the book each must give ("<file>.expected", see libretto_atteso.py)
and cases.txt listing them; bad_check.gts (a block whose check is wrong,
refused) is written beside them but not listed.

Framed files: blocks of 128 characters of the group stream (the last padded
with blanks) between STX and ETX, followed by the last digit of the block's
number (from 0) and the XOR of those 129 characters in three digits; EOT at
the end. Expected values: "m" distances * 0.001, "g" angles * 0.0001,
"d" angles DDDMMSS * 400 / 360, heights in metres as written; the
target-height group after a point's measurement is that point's.
Standard library only.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests"))
from libretto_atteso import Fixtures, ddd_mmss, job, pun, sta  # noqa: E402

F = Fixtures(HERE, end="\n")


def dms(text):
    """DDDMMSS to gon."""
    return ddd_mmss(text[:-4] + "." + text[-4:])


def framed(stream, bad_block=None):
    blocks = [stream[i:i + 128] for i in range(0, len(stream), 128)]
    blocks[-1] = blocks[-1].ljust(128)
    out = []
    for n, b in enumerate(blocks):
        body = b + str(n % 10)
        x = 0
        for c in body:
            x ^= ord(c)
        if n == bad_block:
            x ^= 1
        out.append("\x02" + body + "%03d" % x + "\x03")
    return out + ["\x04"]


GON = ("_'S1_(ID_)1.540_"
       "+1_ ?+00043575m0970930+1317260g+00043530t**+00+00111_*C1_,1.500_"
       "+2_ ?+00010000m1000000+0500000g_*_,1.600_"
       "+3_ ?+00020000m1010000+3999999g_*MURO_,1.700_"
       "+4_ ?+00030000m0990000+0000001g_*_,1.550_")
GON_BOOK = [job(""),
            sta("S1", "ID", 1.54),
            pun("1", "C1", 1.5, 43.575, 97.093, 131.726),
            pun("2", "", 1.6, 10.0, 100.0, 50.0),
            pun("3", "MURO", 1.7, 20.0, 101.0, 399.9999),
            pun("4", "", 1.55, 30.0, 99.0, 0.0001)]
assert len(GON) > 128

F.write("framed_gon.gts", "gts", "STX/ETX blocks with checks, gon, a record across a block end, EOT", framed(GON), GON_BOOK)
F.write("framed_crlf.gts", "gts", "the same blocks with CR LF between them, no last line end",
        framed(GON), GON_BOOK, end="\r\n", last_end=False)

DMS = ("_'110_(COVEK_)1.390_"
       "+111_ ?+00041951m0860312+1035120d+00041852t60+00+00103_*COVEK_,1.500_"
       "+101_ ?+00022760m0921115+3074206d_*BH_,1.450_")
DMS_BOOK = [job(""),
            sta("110", "COVEK", 1.39),
            pun("111", "COVEK", 1.5, 41.951, dms("0860312"), dms("1035120")),
            pun("101", "BH", 1.45, 22.76, dms("0921115"), dms("3074206"))]
F.write("unframed_dms.gts", "gts", "one unframed line without line end, DDDMMSS angles up to the d",
        [DMS], DMS_BOOK, last_end=False)
F.write("unframed_dms_crlf.gts", "gts", "one unframed line ended by CR LF", [DMS], DMS_BOOK, end="\r\n")

F.save_cases()
with open(os.path.join(HERE, "bad_check.gts"), "w", newline="", encoding="latin-1") as f:
    f.write("\n".join(framed(GON, bad_block=1)) + "\n")
