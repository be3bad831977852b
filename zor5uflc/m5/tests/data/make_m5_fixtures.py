#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the field-label fixtures of format 14 ("|"-separated labelled
fields of the M5 family), each with the observations it must give in
NAME.atteso (same layout as the GSI fixtures: "formato", "avviso", then J, S
and P lines, numbers with nine decimals, "X" for invalid). Standard library only.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests", "scripts"))
from atteso import Book, rnd  # noqa: E402
from atteso import write as write_in  # noqa: E402


def write(name, rows, book, eol="\n", last_eol=True):
    write_in(HERE, name, rows, book, eol, last_eol)


FOOT = 0.3048

ADR = [0]


def line(pi, *fields):
    """One line: address, the "PI" block (station at character 4 of the
    block, point at 9, code from 16), then the fields, each 23 characters."""
    ADR[0] += 1
    return "For M5|Adr %05d|%s|%s" % (ADR[0], pi, "|".join(f.ljust(22) for f in fields) + "|")


def pi(sta, pt, code=""):
    return "PI1" + sta.ljust(5) + pt.ljust(7) + code.ljust(14)


def field(label, value, unit=""):
    return "%-3s%12s %-4s" % (label, value, unit)


def dms(d, m, s):
    """(text, gon) of an angle of d degrees, m minutes, s seconds."""
    return "%d.%02d%02d" % (d, m, s), (d + m / 60 + s / 3600) * 400 / 360


def slope():
    name = "m5_inclinate.m5"
    book = Book(14, name)
    ADR[0] = 0
    rows = [line("TI  POLAR".ljust(27), "", "", ""),
            line("TI  INPUT".ljust(27), field("th", "1.500", "m"), field("ih", "1.600", "m"), "")]
    # DMS angles, metres.
    hz, hzg = dms(340, 1, 5)
    v, vg = dms(91, 16, 19)
    rows.append(line(pi("S1", "101", "MURO"), field("SD", "6.552", "m"), field("Hz", hz, "DMS"), field("V1", v, "DMS")))
    book.sta("S1", "", 1.6)
    book.pun("101", "MURO", 1.5, 6.552, vg, hzg)
    # The target height alone keeps the instrument height.
    rows.append(line("TI  INPUT".ljust(27), field("th", "1.459", "m"), "", ""))
    # gon (and its other name grd), feet.
    rows.append(line(pi("S1", "102"), field("SD", "100.000", "ft"), field("Hz", "123.4567", "gon"),
                     field("V1", "99.1234", "grd")))
    book.pun("102", "", 1.459, 30.48, 99.1234, 123.4567)
    # Decimal degrees and mil; no unit word: gon and metres.
    rows.append(line(pi("S1", "103", "A B"), field("SD", "12.5"), field("Hz", "90.0", "deg"), field("V1", "1600", "mil")))
    book.pun("103", "A B", 1.459, 12.5, 100.0, 100.0)
    rows.append(line(pi("S1", "104"), field("SD", "20.250"), field("Hz", "10.5"), field("V1", "101.5")))
    book.pun("104", "", 1.459, 20.25, 101.5, 10.5)
    # "hp"/"hs" lines set both heights; a new station identifier adds a station.
    rows.append(line("TI  INPUT".ljust(27), field("hp", "2.000", "m"), field("hs", "1.450", "m"), ""))
    rows.append(line(pi("S2", "201"), field("SD", "15.000", "m"), field("Hz", "0.0000", "gon"), field("V1", "100.0000", "gon")))
    book.sta("S2", "", 1.45)
    book.pun("201", "", 2.0, 15.0, 100.0, 0.0)
    # Heights in feet; "|hs" alone keeps the target height.
    rows.append(line("TI  INPUT".ljust(27), field("hs", "5.000", "ft"), "", ""))
    rows.append(line(pi("S3", "301"), field("SD", "15.000", "m"), field("Hz", "0.0000"), field("V1", "100.0000")))
    book.sta("S3", "", 1.524)
    book.pun("301", "", 2.0, 15.0, 100.0, 0.0)
    # Horizontal lines are skipped once the file has slope lines; coordinate
    # lines add nothing.
    rows.append(line(pi("S3", "302"), field("HD", "15.000", "m"), field("Hz", "0.0000"), field("h", "1.000", "m")))
    rows.append(line(pi("S3", "301"), field("Y", "1.000", "m"), field("X", "2.000", "m"), field("Z", "3.000", "m")))
    write(name, rows, book, "\r\n")


def horizontal():
    name = "m5_orizzontali.m5"
    book = Book(14, name)
    book.lines[1] = "avviso 1"
    ADR[0] = 0
    rows = [line("TI  INPUT".ljust(27), field("th", "1.300", "m"), field("ih", "1.500", "m"), "")]
    book.sta("S1", "", 1.5)
    for n, hd, h in (("1", 30.0, 0.0), ("2", 30.0, -30.0), ("3", 40.0, 3.0)):
        rows.append(line(pi("S1", n), field("HD", "%.3f" % hd, "m"), field("Hz", "50.0000", "gon"),
                         field("h", "%.3f" % h, "m")))
        z = 100.0 if h == 0 else math.degrees(math.atan(hd / h)) / 0.9
        if z < 0:
            z += 200
        book.pun(n, "", 1.3, rnd(math.hypot(hd, h), 3), rnd(z, 4), 50.0)
    # Without the height difference there is neither zenith nor slope distance.
    rows.append(line(pi("S1", "4"), field("HD", "30.000", "m"), field("Hz", "50.0000", "gon"), ""))
    book.pun("4", "", 1.3, None, None, 50.0)
    # Slope lines are skipped once the file has horizontal lines.
    rows.append(line(pi("S1", "5"), field("SD", "10.000", "m"), field("Hz", "1"), field("V1", "100")))
    write(name, rows, book, "\n", last_eol=False)


def cases():
    name = "m5_casi.m5"
    book = Book(14, name)
    ADR[0] = 0
    rows = []
    # The "PI" block ends at its "|": a block too short for the point name
    # gives an empty name, never the next field.
    rows.append("|PI1 S1|SD 5.000 m |Hz 1.0 |V1 100.0 |")
    book.sta("S1", "", 0.0)
    book.pun("", "", 0.0, 5.0, 100.0, 1.0)
    # A code running into the next field stops at its "|".
    rows.append("|PI1S1   P2     COD|SD 6.000 m |Hz 2.0 |V1 100.0 |")
    book.pun("P2", "COD", 0.0, 6.0, 100.0, 2.0)
    # An empty station identifier adds nothing.
    rows.append("|PI1|SD 7.000 m |Hz 3.0 |V1 100.0 |")
    rows.append("|PI1        |SD 7.000 m |Hz 3.0 |V1 100.0 |")
    # Unreadable values are invalid; "|h " is not "|hp ".
    rows.append("|PI1S1   P4     |SD abc m |Hz |V1 12.30.40 DMS |h 9 |")
    book.pun("P4", "", 0.0, None, None, None)
    rows.append("x")
    write(name, rows, book)


def main():
    slope()
    horizontal()
    cases()


if __name__ == "__main__":
    main()
