# SPDX-License-Identifier: MIT
"""What the converters' fixture scripts share: the text of the book a
fixture must give (one line per job "J name|oper|strum|date", station
"S name|iden|height" and point "P name|code|note|height|slope|zenith|hz",
six decimals, X for an invalid value), the writing of a fixture with its
"<file>.expected" (a first line "avviso N", the end-of-import notice) and of
cases.txt, and the turning of a height difference and a horizontal distance
into zenith angle and slope distance. Standard library only.
"""
import math
import os


def num(v):
    return "X" if v is None else "%.6f" % v


def job(name, oper="", strum="", date=""):
    return "J %s|%s|%s|%s" % (name, oper, strum, date)


def sta(name, iden, height):
    return "S %s|%s|%s" % (name, iden, num(height))


def pun(name, code, height, sd, v, hz, note=""):
    return "P %s|%s|%s|%s|%s|%s|%s" % (name, code, note, num(height), num(sd), num(v), num(hz))


def noto(name, code, e, n, h):
    """A known point (listed after every job)."""
    return "K %s|%s|%s|%s|%s" % (name, code, num(e), num(n), num(h))


def ddd_mmss(text):
    """An angle written DDD.MMSSsss (sign allowed), in gon, from its digits:
    degrees, minutes, seconds and decimals of a second."""
    neg = text.startswith("-")
    d, _, f = text.lstrip("-+").partition(".")
    f = f + "0000"
    g = int(d) + int(f[0:2]) / 60.0 + float(f[2:4] + "." + f[4:]) / 3600.0
    return (-g if neg else g) * 400.0 / 360.0


def zenith_slope(vd, hd):
    """Zenith angle (gon) and slope distance of a sight with height
    difference vd and horizontal distance hd: atan(hd / vd), plus 200 when
    negative, 100 for vd = 0."""
    if vd == 0:
        v = 100.0
    else:
        v = math.degrees(math.atan(hd / vd)) * 400.0 / 360.0
        if v < 0:
            v += 200.0
    return v, math.hypot(vd, hd)


class Fixtures:
    """The fixtures of one data folder (lines ending with `end` unless a
    fixture says otherwise) and their list, cases.txt."""

    def __init__(self, folder, end="\n"):
        self.folder = folder
        self.end = end
        self.cases = []

    def write(self, name, conv, what, lines, expected, avviso=0, end=None, last_end=True):
        end = self.end if end is None else end
        data = end.join(lines) + (end if last_end else "")
        with open(os.path.join(self.folder, name), "w", newline="", encoding="latin-1") as f:
            f.write(data)
        with open(os.path.join(self.folder, name + ".expected"), "w", newline="\n", encoding="latin-1") as f:
            f.write("\n".join(["avviso %d" % avviso] + expected) + "\n")
        self.cases.append("%s %s %s" % (name, conv, what))

    def save_cases(self):
        with open(os.path.join(self.folder, "cases.txt"), "w", newline="\n") as f:
            f.write("# fixture converter what it shows (written by make_fixtures.py)\n")
            f.write("\n".join(self.cases) + "\n")
