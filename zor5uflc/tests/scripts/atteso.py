# SPDX-License-Identifier: MIT
"""Writing the fixtures of the converters and their NAME.atteso files (read
by tests/atteso.h): "formato N", "avviso N", then one line per job ("J name|
oper|instrument|date"), station ("S name|identification|instrument height")
and point ("P name|code|note|target height|slope distance|zenith|horizontal
reading"), then one line per known point ("K name|code|east|north|height"),
numbers with nine decimals, "X" for an invalid value."""
import os
from decimal import Decimal, ROUND_HALF_UP


def rnd(v, n):
    """Rounding half away from zero, on the decimal text of v."""
    return float(Decimal(repr(v)).quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP))


def num(v):
    return "X" if v is None else "%.9f" % v


class Book:
    """The expected book of a fixture: one job named after the file."""

    def __init__(self, fmt, name):
        self.lines = ["formato %d" % fmt, "avviso 0", "J %s|||" % name]
        self.station = False
        self.known = []

    def noto(self, name, code, e, n, h):
        self.known.append("K %s|%s|%s|%s|%s" % (name, code, num(e), num(n), num(h)))

    def notice(self, n):
        self.lines[1] = "avviso %d" % n

    def sta(self, name, iden, ih):
        self.lines.append("S %s|%s|%s" % (name, iden, num(ih)))
        self.station = True

    def pun(self, name, code, th, sd, zen, hz):
        if not self.station:
            # A point before any station goes to a station without name or height.
            self.sta("", "", None)
        self.lines.append("P %s|%s||%s|%s|%s|%s" % (name, code, num(th), num(sd), num(zen), num(hz)))


def write(folder, name, rows, book, eol="\n", last_eol=True):
    """The fixture (its rows joined by `eol`) and its NAME.atteso."""
    with open(os.path.join(folder, name), "w", newline="") as f:
        f.write(eol.join(rows) + (eol if last_eol else ""))
    with open(os.path.join(folder, name + ".atteso"), "w", newline="\n") as f:
        f.write("\n".join(book.lines + book.known) + "\n")
