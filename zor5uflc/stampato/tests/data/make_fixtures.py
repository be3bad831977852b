#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the format 2 fixtures (printed station listings: rulers, page
lines, station headings, column headings and point lines), one small file
per behaviour, with the book each must give ("<file>.expected", see
libretto_atteso.py) and cases.txt. Standard library only.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests"))
from libretto_atteso import Fixtures, job, pun, sta  # noqa: E402

F = Fixtures(HERE)
NONE_STA = sta("", "", None)


def station(name, height, iden):
    """A station heading: the name 10 characters after "Stazione", the
    height 8 after "H.Str", the identification 19 after its label."""
    return ("Stazione  " + name.ljust(10) + "H.Str   " + height.ljust(8) + "Identificazione:".ljust(19) + iden)


def write(name, what, lines, expected, **kw):
    F.write(name, "2", what, lines, [job(name)] + expected, **kw)


def main():
    lines = ["=" * 40,
             "  Rilievo del 12/12/26                     Pag. 1",
             "-" * 40,
             station("S1", "1.550", "PILASTRO NORD"),
             "Pt.n.  Hz  V  Di  H.pri  Descrizione  ",
             "12 123.4567 98.7654 45.321 1.500 spigolo nord",
             "13   10.0   100.0   0   1.5",
             "Totale punti: 2",
             "FINE",
             "x"]
    expected = [sta("S1", "PILASTRO NORD", 1.55), pun("12", "spigolo nord", 1.5, 45.321, 98.7654, 123.4567),
                pun("13", "", 1.5, None, 100.0, 10.0)]
    for end, tag in (("\n", "lf"), ("\r\n", "crlf"), ("\r", "cr")):
        write("listing_%s.f2" % tag, "rulers, pages, station, columns with description, %s" % tag, lines,
              expected, end=end)
    write("default_columns.f2", "without column headings: name, hz, zenith, distance, height",
          ["1 100 99 10 1.3 extra", "2 200.5 101"],
          [NONE_STA, pun("1", "", 1.3, 10.0, 99.0, 100.0), pun("2", "", None, None, 101.0, 200.5)])
    write("reordered.f2", "column order from the headings; short heading words count once",
          [" Hz  Pt.n.  Di  V  H.pri", "200.5 P8 33.3 99.5 1.7",
           "Pt Hz V  Di H.pri De", "7 50 100 20 1.2 palo alto"],
          [NONE_STA, pun("P8", "", 1.7, 33.3, 99.5, 200.5), pun("7", "palo alto", 1.2, 20.0, 100.0, 50.0)])
    write("stations.f2", "station headings with markers missing",
          ["Stazione S9", "Stazione  S3        H.Str   1.6", "Stazione  S4        H.Str   1.700   Identificazione:",
           "Stazione"],
          [sta("", "", None), sta("S3", "", None), sta("S4", "", 1.7), sta("", "", None)], last_end=False)
    F.save_cases()


if __name__ == "__main__":
    main()
