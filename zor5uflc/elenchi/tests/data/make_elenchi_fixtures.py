#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the fixtures of the list formats: 13 (".cam" M1/M3 lines, and the
plain comma layout of any other file), 15 (commas) and 16 (blanks), each with
the observations it must give in NAME.atteso (same layout as the GSI
fixtures: "formato", "avviso", J, S and P lines, nine decimals, "X" for
invalid). Standard library only.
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


def m3(hd, vd, ih, th):
    """Zenith (4 decimals) and slope distance (3 decimals) of an M3 line:
    the ground difference corrected by the instrument and target heights."""
    d = vd + (th or 0.0) - (ih or 0.0)
    z = 100.0 if d == 0 else math.degrees(math.atan(hd / d)) / 0.9
    if z < 0:
        z += 200
    return rnd(z, 4), rnd(math.hypot(hd, d), 3)


def cam():
    name = "rilievo.cam"
    book = Book(13, name)
    book.lines[1] = "avviso 2"
    rows = []
    # M1: the station identifier loses its first character.
    rows.append("S12,P1,25.123,123.4567,99.8765,1.550,1.300,MURO,M1")
    book.sta("12", "", 1.55)
    book.pun("P1", "MURO", 1.3, 25.123, 99.8765, 123.4567)
    # Same station: no new station, its instrument height is not used.
    rows.append("S12,P2,30.000,200.0000,100.0000,1.700,1.400,,M1")
    book.pun("P2", "", 1.4, 30.0, 100.0, 200.0)
    # The eighth field ends the line, without a comma: it is the code.
    rows.append("S12,PM1,10.000,0.0000,100.0000,1.550,1.300,SPIGOLO")
    book.pun("PM1", "SPIGOLO", 1.3, 10.0, 100.0, 0.0)
    # M3: horizontal distance, ground difference; the whole identifier.
    rows.append("S13,P3,10.000,50.0000,0.000,1.500,1.500,ALBERO,M3")
    book.sta("S13", "", 1.5)
    z, sd = m3(10.0, 0.0, 1.5, 1.5)
    book.pun("P3", "ALBERO", 1.5, sd, z, 50.0)
    rows.append("S13,P4,20.000,60.0000,1.000,1.500,1.200,,M3")
    z, sd = m3(20.0, 1.0, 1.5, 1.2)
    book.pun("P4", "", 1.2, sd, z, 60.0)
    rows.append("S13,P5,20.000,70.0000,-25.000,,,,M3")
    z, sd = m3(20.0, -25.0, None, None)
    book.pun("P5", "", None, sd, z, 70.0)
    # Without a horizontal distance there is neither zenith nor distance.
    rows.append("S13,P6,,80.0000,1.000,1.500,1.200,,M3")
    book.pun("P6", "", 1.2, None, None, 80.0)
    # A zero slope distance is none; lines of other kinds, and short ones, add nothing.
    rows.append("S13,P7,0,90.0000,100.0000,1.500,1.200,,M1")
    book.sta("13", "", 1.5)
    book.pun("P7", "", 1.2, None, 100.0, 90.0)
    rows.append("S13,P8,1,2,3,4,5,6")
    rows.append("M")
    write(name, rows, book, "\r\n")

    name = "RILIEVO2.CAM"
    book = Book(13, name)
    rows = ["S7,P1,12.5,1.0,99.0,1.6,1.3,C,M1"]
    book.sta("7", "", 1.6)
    book.pun("P1", "C", 1.3, 12.5, 99.0, 1.0)
    write(name, rows, book, "\n", last_eol=False)


def plain():
    name = "semplice.txt"
    book = Book(13, name)
    rows = ["S1,1.550,1.300,P1,25.123,123.4567,99.8765,MURO"]
    book.sta("S1", "", 1.55)
    book.pun("P1", "MURO", 1.3, 25.123, 99.8765, 123.4567)
    # The code field is followed by a comma: the rest is not read.
    rows.append("S1,1.700,1.400,P2,30,200,100,CODE,resto")
    book.pun("P2", "CODE", 1.4, 30.0, 100.0, 200.0)
    # "M1" in a plain file is no marker.
    rows.append("S2,1.5,1.5,M1,10,0,100")
    book.sta("S2", "", 1.5)
    book.pun("M1", "", 1.5, 10.0, 100.0, 0.0)
    write(name, rows, book)


def commas():
    name = "virgole.txt"
    book = Book(15, name)
    rows = ["S1,12,100.0000,95.0000,35.123,1.50,1.60,wall"]
    book.sta("S1", "", 1.5)
    book.pun("12", "wall", 1.6, 35.123, 95.0, 100.0)
    # The last field without a separator after it: read, and the code is empty.
    rows.append("S1,13,101.0000,96.0000,36.000,1.70,1.65")
    book.pun("13", "", 1.65, 36.0, 96.0, 101.0)
    rows.append("S1,14,102.0000,97.0000,37.000,1.70,1.66,")
    book.pun("14", "", 1.66, 37.0, 97.0, 102.0)
    # The code is the rest of the line, commas and all; fields are trimmed.
    rows.append(" S2 , 15 ,103,98,0,1.40, 1.30 , muro, di cinta ")
    book.sta("S2", "", 1.4)
    book.pun("15", "muro, di cinta", 1.3, None, 98.0, 103.0)
    # Missing fields are empty: no distance, no angles, no heights.
    rows.append("S2,16")
    book.pun("16", "", None, None, None, None)
    write(name, rows, book, "\r\n")


def blanks():
    name = "spazi.txt"
    book = Book(16, name)
    rows = ["S1 12 ID1 1.50 1.60 95.0000 100.0000 35.123 wall"]
    book.sta("S1", "ID1", 1.5)
    book.pun("12", "wall", 1.6, 35.123, 95.0, 100.0)
    # Runs of blanks and tabs are one separator, blanks before the first field none.
    rows.append("   S1   13\tID1 \t 1.70  1.65   96    101   36   muro  di cinta  ")
    book.pun("13", "muro  di cinta", 1.65, 36.0, 96.0, 101.0)
    # The last field without a separator after it: read, and the code is empty.
    rows.append("S2 14 ID2 1.40 1.30 97 102 37")
    book.sta("S2", "ID2", 1.4)
    book.pun("14", "", 1.3, 37.0, 97.0, 102.0)
    rows.append("S2 15 ID2 1.40 1.30 97 102 0 c")
    book.pun("15", "c", 1.3, None, 97.0, 102.0)
    write(name, rows, book, "\n", last_eol=False)


def main():
    cam()
    plain()
    commas()
    blanks()


if __name__ == "__main__":
    main()
