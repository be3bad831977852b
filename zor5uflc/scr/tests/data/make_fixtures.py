#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the SCR fixtures of the converter tests, one small recording per
behaviour, with the book each must give ("<file>.expected", see
libretto_atteso.py) and cases.txt listing them; also the SCR seeds of the
import fuzz target. A recording is a 128-byte header (signed 16-bit block
count, mark, type) and blocks of 128 bytes holding groups: a group
character, its text, an underscore. The measurements are encoded here from
the values they must give, so the expected books are the values written.
Standard library only.
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "..", "..")
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests"))
from libretto_atteso import Fixtures, job, pun, sta  # noqa: E402

F = Fixtures(HERE)
SEEDS = os.path.join(ROOT, "fuzz", "corpus", "conv")
SCR_CHOICE = 20   # first byte of a conv_fuzz input that picks SCR


def scr(stream, mark=314, kind=1, count=None, cut=None):
    """The bytes of a recording of `stream` (bytes) padded with NUL to whole
    blocks; `count` overrides the block count, `cut` the file length."""
    blocks = (len(stream) + 127) // 128
    body = stream + b"\0" * (blocks * 128 - len(stream))
    head = struct.pack("<hHHH", blocks if count is None else count, 0, mark, kind) + b"\0" * 120
    data = head + body
    return data if cut is None else data[:cut]


def g(char, text):
    return (char + text + "_").encode("latin-1")


def meas(text):
    """A measurement group: the blank character, then the text."""
    return g(" ", text)


def write(name, what, data, expected, avviso=0, seed=False):
    if expected and expected[0].startswith("P "):
        expected = [sta("", "", None)] + expected   # the station made for the first point
    if expected and not expected[0].startswith("J "):
        expected = [job("")] + expected   # the job made for the first record
    F.write(name, "scr", what, [data.decode("latin-1")], expected, avviso=avviso, end="", last_end=False)
    if seed:
        with open(os.path.join(SEEDS, "scr_" + name.rsplit(".", 1)[0]), "wb") as f:
            f.write(bytes([SCR_CHOICE]) + data)


def gon_text(v, f2):
    return "%d" % round(v / f2)


def dist_text(d, f1):
    return "%dm" % round(d / f1)


def slope_from_hd(hd, z):
    zz = 400 - z if z >= 200 else z
    return hd / math.sin(zz * math.pi / 200)


def sexa(deg, mins, secs):
    """Gon of a sexagesimal angle."""
    return (deg + mins / 60.0 + secs / 3600.0) / 0.9


def main():
    head = g("!", "LAVORO") + g('"', "Rossi") + g("#", "SCR-1") + g("$", "12/12/26") + \
        g("'", "S1") + g("(", "ST") + g(")", "1550") + g("%", "20") + g("&", "1013")
    job1 = job("LAVORO", "Rossi", "SCR-1", "12/12/26")
    sta1 = sta("S1", "ST", 1.55)

    # Forms 1 and 21: distance and two angles in gon.
    s = head + g("+", "P1") + g("*", "muro") + g(",", "1500") + \
        meas("?" + dist_text(123.456, 0.001) + gon_text(100, 0.0001) + "+" + gon_text(234.5678, 0.0001) + "g") + \
        g("7", "P2") + g("8", "1300") + \
        meas("(" + dist_text(12.3456, 0.0001) + gon_text(98.76543, 0.00001) + "-" + gon_text(12.34567, 0.00001) + "g")
    write("forms_1_21.scr", "forms 1 and 21, groups of every record, heights in mm", scr(s),
          [job1, sta1, pun("P1", "muro", 1.5, 123.456, 100.0, 234.5678),
           pun("P2", "", 1.3, 12.3456, 98.76543, 12.34567)], seed=True)

    # Forms 2 and 22: two angles; the distance from its own group as written.
    s = g("E", "P1") + g("I", "45.5") + meas("<" + gon_text(101.5, 0.0001) + "+" + gon_text(50.25, 0.0001) + "g") + \
        g("E", "P2") + meas("'" + gon_text(99.12345, 0.00001) + "-" + gon_text(300.5, 0.00001) + "+1g") + \
        g("E", "P3") + meas("<+090123-012345d")
    write("forms_2_22.scr", "forms 2 and 22, gon and sexagesimal, distance group", scr(s),
          [pun("P1", "", None, 45.5, 101.5, 50.25), pun("P2", "", None, None, 99.12345, 300.5),
           pun("P3", "", None, None, sexa(90, 12, 3), sexa(12, 34, 5))])

    # Forms 3 and 23: a horizontal distance turned into the slope distance.
    s = g("+", "P1") + meas("R" + dist_text(100, 0.001) + gon_text(100, 0.0001) + "+0g") + \
        g("+", "P2") + meas("*" + dist_text(50, 0.0001) + gon_text(95, 0.00001) + "+" + gon_text(10, 0.00001) + "g") + \
        g("+", "P3") + meas("R" + dist_text(40, 0.001) + gon_text(310, 0.0001) + "+" + gon_text(20, 0.0001) + "g")
    write("forms_3_23.scr", "forms 3 and 23, horizontal distance to slope", scr(s),
          [pun("P1", "", None, 100.0, 100.0, 0.0), pun("P2", "", None, slope_from_hd(50, 95), 95.0, 10.0),
           pun("P3", "", None, slope_from_hd(40, 310), 310.0, 20.0)], avviso=1, seed=True)

    # A zenith of 0 or 200 leaves the horizontal distance without a slope.
    s = g("+", "P1") + meas("R" + dist_text(10, 0.001) + "0+" + gon_text(5, 0.0001) + "g") + \
        g("+", "P2") + meas("R" + dist_text(10, 0.001) + gon_text(200, 0.0001) + "+" + gon_text(6, 0.0001) + "g")
    write("form3_vertical.scr", "forms 3 with zenith 0 and 200: no distance", scr(s),
          [pun("P1", "", None, None, 0.0, 5.0), pun("P2", "", None, None, 200.0, 6.0)])

    # Forms 11, 12, 13: one value each; feet; sexagesimal one-angle forms.
    s = g("+", "P1") + meas("a" + gon_text(345.6789, 0.0001) + "g") + meas("b" + gon_text(88.8888, 0.0001) + "g") + \
        meas("c" + dist_text(77.7, 0.001)) + \
        g("+", "P2") + meas("?328084f" + gon_text(100, 0.0001) + "+" + gon_text(1, 0.0001) + "g") + \
        g("+", "P3") + meas("a0123450d") + meas("b+090000d") + meas("Bignored") + meas("Fignored")
    write("forms_11_12_13.scr", "forms 11 12 13, feet, sexagesimal single angles, unknown forms", scr(s),
          [pun("P1", "", None, 77.7, 88.8888, 345.6789), pun("P2", "", None, 328.084 * 0.3048, 100.0, 1.0),
           pun("P3", "", None, None, sexa(90, 0, 0), sexa(123, 45, 0))])

    # Heights: millimetres except for types 3, 4 and 7.
    s = g("A", "S1") + g("C", "1500") + g("+", "P1") + g("F", "1500")
    for kind, factor in ((1, 0.001), (2, 0.001), (3, 1.0), (4, 1.0), (7, 1.0)):
        write("heights_type%d.scr" % kind, "heights in file type %d" % kind, scr(s, kind=kind),
              [job(""), sta("S1", "", 1500 * factor), pun("P1", "", 1500 * factor, None, None, None)])

    # The two layouts: a point name after point data starts a new point only
    # in the other layout.
    s = g("*", "c1") + meas("?" + dist_text(10, 0.001) + "1000000+1000000g") + g("+", "P1") + \
        g("*", "c2") + meas("?" + dist_text(20, 0.001) + "1000000+2000000g") + g("+", "P2")
    write("layout_standard.scr", "standard layout: name after data joins the record", scr(s),
          [pun("P1", "c1", None, 10.0, 100.0, 100.0), pun("P2", "c2", None, 20.0, 100.0, 200.0)])
    write("layout_other.scr", "other layout: name after data starts a new point", scr(s, mark=0, kind=1),
          [pun("", "c1", None, 10.0, 100.0, 100.0), pun("P1", "c2", None, 20.0, 100.0, 200.0),
           pun("P2", "", None, None, None, None)], seed=True)

    # A second measurement hands the point over; a station after points too;
    # a kind-4 group is dropped at the next hand-over.
    s = g("+", "P1") + meas("c" + dist_text(5, 0.001)) + meas("c" + dist_text(6, 0.001)) + \
        g("W", "altro") + g("X", "x") + g("+", "P2") + g("A", "S2") + g("+", "P3")
    write("handover.scr", "second measurement, station after points, kind 4", scr(s),
          [pun("P1", "", None, 5.0, None, None), pun("", "", None, 6.0, None, None), pun("P2", "", None, None, None, None),
           sta("S2", "", None), pun("P3", "", None, None, None, None)])

    # N = 0: nothing, and a success.
    write("empty.scr", "block count 0 adds nothing", scr(g("+", "P1"), count=0), [])
    write("negative_count.scr", "negative block count reads no block", scr(g("+", "P1"), count=-3), [])

    # A group longer than 256 characters is dropped whole; reading goes on.
    s = g("+", "P1") + g("*", "x" * 300) + g("+", "P2") + g("*", "y" * 255) + g("+", "P3")
    write("overlong.scr", "group over 256 characters dropped, 256 kept", scr(s),
          [pun("P1", "", None, None, None, None), pun("P2", "y" * 255, None, None, None, None),
           pun("P3", "", None, None, None, None)])

    # Group characters above 128 have no kind.
    s = b"\xabP9_\xc8Q_\x80R_" + g("+", "P1") + b"\xffZZ_" + g("*", "c")
    write("high_chars.scr", "group characters from 128 up have no kind", scr(s), [pun("P1", "c", None, None, None, None)])

    # NUL bytes are padding: a group split across blocks by padding is whole.
    s = g("+", "P1") + b"*co" + b"\0" * (128 - 7) + b"de_" + g("+", "P2")
    write("nul_padding.scr", "NUL padding inside a group is dropped", scr(s),
          [pun("P1", "code", None, None, None, None), pun("P2", "", None, None, None, None)])

    # Backquotes: first in the stream it is dropped; elsewhere the text from
    # the group's second character through it goes.
    s = b"`" + g("+", "P1") + b"`" + g("*", "c1") + b"+xx`P2_" + g("*", "c2")
    write("backquote.scr", "backquote first and within a group", scr(s),
          [pun("P1", "c1", None, None, None, None), pun("P2", "c2", None, None, None, None)])

    # A short last block: only the bytes read, never stale ones.
    first = g("+", "P1") + g("*", "a" * 122)
    assert len(first) == 128
    s = first + g("+", "P9")
    write("short_block.scr", "block count beyond the file: the short block's bytes only",
          scr(s, count=5, cut=128 + 128 + 4),
          [pun("P1", "a" * 122, None, None, None, None), pun("P9", "", None, None, None, None)])
    F.save_cases()


if __name__ == "__main__":
    main()
