#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the GSI fixtures of formats 1 (word lines) and 3 (fixed columns),
each with the observations it must give in NAME.atteso, computed here from the
values written (standard library only).

NAME.atteso: "formato N", "avviso N", then one line per job ("J name|oper|
strum|date"), station ("S name|identification|instrument height") and point
("P name|code|note|target height|slope distance|zenith|horizontal reading"),
numbers with nine decimals, "X" for an invalid value.

Fixtures listed in tops.txt are also read by Total Open Station's GSI parser
(gsi_tops_oracle.py): every point line there has words 21, 22, 31, 87 and 88
in one angle unit and one length unit.
"""
import math
import random
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests", "scripts"))
from atteso import Book, rnd  # noqa: E402
from atteso import write as write_in  # noqa: E402


def write(name, rows, book, eol="\n", last_eol=True):
    write_in(HERE, name, rows, book, eol, last_eol)


FOOT = 0.3048
X = None   # invalid


# ---- words ---------------------------------------------------------------

def word(wi, info, value, width, neg=False):
    """A GSI word: index, four information characters, sign, value padded
    with zeros to the data width (8 for GSI-8, 16 for GSI-16)."""
    return "%02d%s%s%s" % (wi, info, "-" if neg else "+", value.rjust(width, "0"))


def angle_word(wi, gon, unit, width):
    """An angle word in `unit`; returns (word, the gon value it reads as)."""
    if unit == "2":
        n = round(gon * 100000)
        back = n / 100000
    elif unit == "3":
        n = round(gon * 0.9 * 100000)
        back = n / 100000 / 0.9
    elif unit == "5":
        n = round(gon * 16 * 10000)
        back = n / 10000 / 16
    else:
        raise ValueError(unit)
    return word(wi, "." + "32" + unit if wi != 25 else ".34" + unit, str(n), width), back


def dms_word(wi, d, m, s10, width):
    """An angle in DDD.MMSSs (unit 4): d degrees, m minutes, s10 tenths of a second."""
    n = "%d%02d%03d" % (d, m, s10)
    gon = (d + m / 60 + s10 / 36000) * 400 / 360
    return word(wi, ".324", n, width), gon


LEN = {"0": (1000, 1.0), "1": (1000, FOOT), "6": (10000, 1.0), "7": (10000, FOOT), "8": (100000, 1.0)}


def length_word(wi, metres, unit, width, info=None):
    """A length word in `unit` (info "..1" + unit by default); returns (word, metres it reads as)."""
    div, factor = LEN[unit]
    n = round(metres / factor * div)
    back = n / div * factor
    return word(wi, info or ("..1" + unit), str(n), width), back


def name_word(num_, name, width):
    return "11%04d+%s" % (num_, name.rjust(width, "0"))


# ---- format 1 ------------------------------------------------------------

def survey(fname, width, ang_unit, len_unit, eol, star, seed, last_eol=True, trailing=True):
    """Two stations (words 84 to 88) and their points (21, 22, 31, 87, 88, 71)."""
    rnd_ = random.Random(seed)
    book = Book(1, fname)
    rows = []
    k = 1
    for s, ih in (("S1", 1.552), ("S2", 1.498)):
        ihw, ihv = length_word(88, ih, len_unit, width)
        e, ev = length_word(84, 1000 + k, len_unit, width)
        n, nv = length_word(85, 2000 + k, len_unit, width)
        h, hv = length_word(86, 100.25, len_unit, width)
        # Station coordinates make the station a known point.
        book.noto(s, "", ev, nv, hv)
        # A reading on the station line too: a reader may take the file's
        # angle unit from it; the station ignores it.
        if ang_unit == "4":
            zero, _ = dms_word(21, 0, 0, 0, width)
        else:
            zero, _ = angle_word(21, 0.0, ang_unit, width)
        rows.append(" ".join([name_word(k, s, width), zero, e, n, h, ihw, word(71, "....", "ST" + s[1], width)]))
        book.sta(s, "ST" + s[1], ihv)
        k += 1
        for p in range(5):
            pname = "P%s%02d" % (s[1], p + 1)
            if ang_unit == "4":
                hzw, hz = dms_word(21, rnd_.randrange(0, 360), rnd_.randrange(0, 60), rnd_.randrange(0, 600), width)
                vw, v = dms_word(22, rnd_.randrange(80, 100), rnd_.randrange(0, 60), rnd_.randrange(0, 600), width)
            else:
                hzw, hz = angle_word(21, rnd_.uniform(0, 399.9), ang_unit, width)
                vw, v = angle_word(22, rnd_.uniform(85, 115), ang_unit, width)
            sdw, sd = length_word(31, rnd_.uniform(3, 180), len_unit, width)
            thw, th = length_word(87, rnd_.choice([1.3, 1.5, 2.0, 1.612]), len_unit, width)
            ihw2, _ = length_word(88, ih, len_unit, width)
            code = rnd_.choice(["muro", "albero", "spigolo"])
            rows.append(" ".join([name_word(k, pname, width), hzw, vw, sdw, thw, ihw2,
                                  word(71, "....", code, width)]))
            book.pun(pname, code, rnd(th, 3), rnd(sd, 4), v, hz)
            k += 1
    prefix = "*" if star else ""
    rows = [prefix + r + (" " if trailing else "") for r in rows]
    write(fname, rows, book, eol, last_eol)


def code_blocks():
    """"41" information lines of both widths and the points they affect."""
    fname = "gsi_blocchi.gsi"
    book = Book(1, fname)
    rows = []
    # GSI-16 sub-code 01: station, identification, instrument height.
    rows.append("*" + " ".join([word(41, "0001", "01", 16), word(42, "....", "ST01", 16),
                                word(43, "....", "1550", 16), word(44, "....", "IDEN", 16)]) + " ")
    book.sta("ST01", "IDEN", 1.55)
    # A point with no 87 and no 71: no default yet, the height is invalid.
    hzw, hz = angle_word(21, 12.3456, "2", 8)
    vw, v = angle_word(22, 99.5, "2", 8)
    sdw, sd = length_word(31, 25.5, "0", 8)
    rows.append(" ".join([name_word(2, "A1", 8), hzw, vw, sdw]) + " ")
    book.pun("A1", "", None, sd, v, hz)
    # Sub-code 09: default code and target height.
    rows.append(" ".join([word(41, "0003", "09", 8), word(42, "....", "CODEA", 8),
                          word(43, "....", "1300", 8)]) + " ")
    rows.append(" ".join([name_word(4, "A2", 8), hzw, vw, sdw]) + " ")
    book.pun("A2", "CODEA", 1.3, sd, v, hz)
    # Its own code and height win over the defaults.
    thw, th = length_word(87, 1.75, "0", 8)
    rows.append(" ".join([name_word(5, "A3", 8), hzw, vw, sdw, thw, word(71, "....", "PROPRIO", 8)]) + " ")
    book.pun("A3", "PROPRIO", 1.75, sd, v, hz)
    # Sub-code 30 without word 44: instrument height from 43, no identification.
    rows.append(" ".join([word(41, "0006", "30", 8), word(42, "....", "ST2", 8),
                          word(43, "....", "1600", 8)]) + " ")
    book.sta("ST2", "", 1.6)
    # Sub-code 30 with word 44 (unit digit 6: 0.1 mm): 43 is the identification.
    rows.append(" ".join([word(41, "0007", "30", 8), word(42, "....", "ST3", 8),
                          word(43, "....", "IDEN3", 8), word(44, "...6", "14505", 8)]) + " ")
    book.sta("ST3", "IDEN3", 1.4505)
    # Sub-codes 04 and 50: default target height; 03 and 51: code and height.
    for i, (sub, words, code, th) in enumerate([
            ("04", [word(42, "....", "1700", 8)], "CODEA", 1.7),
            ("50", [word(42, "....", "1800", 8)], "CODEA", 1.8),
            ("03", [word(42, "....", "C03", 8), word(43, "....", "1900", 8)], "C03", 1.9),
            ("51", [word(42, "....", "C51", 8), word(43, "....", "2100", 8)], "C51", 2.1)]):
        rows.append(" ".join([word(41, "%04d" % (10 + i), sub, 8)] + words) + " ")
        rows.append(" ".join([name_word(20 + i, "B%d" % i, 8), hzw, vw, sdw]) + " ")
        book.pun("B%d" % i, code, th, sd, v, hz)
    # Other sub-codes, of either width, add nothing (no point named after the block).
    rows.append("*" + " ".join([word(41, "0030", "21", 16), word(42, "....", "BP04", 16),
                                word(43, "....", "1538", 16)]))
    rows.append(" ".join([word(41, "0031", "77", 8), word(42, "....", "XX", 8)]) + " ")
    # A code block of GSI-16 with sub-code 01 and no trailing blank.
    rows.append("*" + " ".join([word(41, "0032", "01", 16), word(42, "....", "ST04", 16),
                                word(43, "....", "1234", 16)]))
    book.sta("ST04", "", 1.234)
    rows.append(" ".join([name_word(33, "C1", 8), hzw, vw, sdw]))
    book.pun("C1", "C51", 2.1, sd, v, hz)
    write(fname, rows, book, "\r\n")


def horizontal():
    """Words 32 and 33 without 31: slope distance and zenith computed."""
    fname = "gsi_orizzontali.gsi"
    book = Book(1, fname)
    book.notice(1)
    rows = []
    rows.append(" ".join([name_word(1, "S1", 8), word(84, "..10", "0", 8), word(88, "..10", "1500", 8)]) + " ")
    book.sta("S1", "", 1.5)
    hzw, hz = angle_word(21, 50.0, "2", 8)
    cases = [
        # name, HD, VD (metres), zenith word (gon) or None, 87 height or None
        ("H1", 30.0, 0.0, None, 1.5),
        ("H2", 30.0, -30.0, None, None),
        ("H3", 40.0, 3.0, None, 1.6),
        ("H4", 40.0, 3.0, 97.1234, 1.6),
    ]
    for i, (n, hd, vd, zen, th) in enumerate(cases):
        words = [name_word(2 + i, n, 8), hzw]
        if zen is not None:
            zw, zen = angle_word(22, zen, "2", 8)
            words.append(zw)
        words.append(word(32, "..10", str(round(abs(hd) * 1000)), 8, hd < 0))
        words.append(word(33, "..10", str(round(abs(vd) * 1000)), 8, vd < 0))
        if th is not None:
            words.append(word(87, "..10", str(round(th * 1000)), 8))
        rows.append(" ".join(words) + " ")
        import math
        z = 100.0 if vd == 0 else math.degrees(math.atan(hd / vd)) * 400 / 360
        if z < 0:
            z += 200
        z = rnd(z, 4)
        sd = rnd(math.hypot(hd, vd), 3)
        book.pun(n, "", th if th is not None else 0.0, sd, zen if zen is not None else z, hz)
    # Only one of the two: no distance, no zenith, and the height stays invalid.
    rows.append(" ".join([name_word(9, "H5", 8), hzw, word(32, "..10", "30000", 8)]) + " ")
    book.pun("H5", "", None, None, None, hz)
    write(fname, rows, book)


def edge_cases():
    """Lines worth singling out, and words at the line's end."""
    fname = "gsi_casi.gsi"
    book = Book(1, fname)
    rows = []
    hzw, hz = angle_word(21, 123.45678, "2", 8)
    vw, v = angle_word(22, 98.76543, "2", 8)
    sdw, sd = length_word(31, 45.678, "0", 8)
    thw, th = length_word(87, 1.3, "0", 8)
    # An orientation line (word 25 ".34") with set-up words is a station; one
    # without adds nothing.
    rows.append(" ".join([name_word(1, "ST", 8), word(25, ".342", "20904010", 8),
                          word(84, "..10", "519659", 8), word(88, "..10", "1350", 8)]) + " ")
    book.sta("ST", "", 1.35)
    rows.append(" ".join([name_word(2, "ST", 8), word(25, ".344", "2090401", 8)]) + " ")
    # Lines without any reading word add no point: a line of another format,
    # a point number with only a code.
    rows.append("JB,NMMY RW5 JOB,DT07-22-2004")
    rows.append(" ".join([name_word(2, "C1", 8), word(71, "....", "muro", 8)]) + " ")
    # The last word of a line without a trailing blank is read.
    rows.append(" ".join([name_word(3, "E1", 8), hzw, vw, thw, sdw]))
    book.pun("E1", "", th, sd, v, hz)
    # A negative reading, a word without sign, an unknown unit digit (gon read
    # with five decimals) and a height with no unit digit (mm).
    rows.append(" ".join([name_word(4, "E2", 8), word(21, ".322", "1234567", 8, True),
                          "22.32200100000", sdw, word(87, "....", "1450", 8)]) + " ")
    book.pun("E2", "", 1.45, sd, None, -12.34567)
    rows.append(" ".join([name_word(5, "E3", 8), word(21, ".329", "100000", 8), vw, sdw, thw]) + " ")
    book.pun("E3", "", th, sd, v, 1.0)
    # Distances of 0 and of 1 mm are no distances; 2 mm is one.
    for i, mm in enumerate([0, 1, 2]):
        rows.append(" ".join([name_word(6 + i, "D%d" % mm, 8), hzw, vw,
                              word(31, "..10", str(mm), 8), thw]) + " ")
        book.pun("D%d" % mm, "", th, 0.002 if mm == 2 else None, v, hz)
    # Names lose their leading zeros; an all-zero name is empty.
    rows.append(" ".join(["110009+00000000", hzw, vw, sdw, thw]) + " ")
    book.pun("", "", th, sd, v, hz)
    rows.append(" ".join(["110010+000A0010", hzw, vw, sdw, thw]) + " ")
    book.pun("A0010", "", th, sd, v, hz)
    # A code with dashes loses them; leading zeros go first.
    rows.append(" ".join([name_word(11, "E4", 8), hzw, vw, sdw, thw, word(71, "....", "0-A-1", 8)]) + " ")
    book.pun("E4", "A1", th, sd, v, hz)
    # A station line: word 84; no word 88 leaves the instrument height invalid.
    rows.append(" ".join([name_word(12, "S9", 8), word(84, "..10", "1000", 8)]) + " ")
    book.sta("S9", "", None)
    rows.append(" ".join([name_word(13, "E5", 8), hzw, vw, sdw, thw]) + " ")
    book.pun("E5", "", th, sd, v, hz)
    # Station coordinates (84 to 86) make the station a known point.
    rows.append(" ".join([name_word(14, "S10", 8), word(84, "..10", "1000500", 8), word(85, "..10", "2000250", 8),
                          word(86, "..10", "100125", 8), word(88, "..10", "1600", 8)]) + " ")
    book.sta("S10", "", 1.6)
    book.noto("S10", "", 1000.5, 2000.25, 100.125)
    # Coordinates without readings (81 to 83): a known point, no observation;
    # a point measured with its computed coordinates stays an observation.
    rows.append(" ".join([name_word(15, "K1", 8), word(81, "..10", "1100000", 8), word(82, "..10", "2100000", 8),
                          word(83, "..10", "99500", 8), word(71, "....", "PIL", 8)]) + " ")
    book.noto("K1", "PIL", 1100.0, 2100.0, 99.5)
    rows.append(" ".join([name_word(16, "K2", 8), word(81, "..10", "1200000", 8), word(82, "..10", "2200000", 8)]) + " ")
    book.noto("K2", "", 1200.0, 2200.0, None)
    rows.append(" ".join([name_word(17, "E6", 8), hzw, vw, sdw, thw, word(81, "..10", "1", 8),
                          word(82, "..10", "2", 8)]) + " ")
    book.pun("E6", "", th, sd, v, hz)
    write(fname, rows, book)


def no_setup():
    """A station without set-up words takes the instrument height of word 88
    on its measurement lines (the first one that has it)."""
    fname = "gsi_senza_impianto.gsi"
    book = Book(1, fname)
    rows = []
    hzw, hz = angle_word(21, 123.45678, "2", 16)
    vw, v = angle_word(22, 98.76543, "2", 16)
    sdw, sd = length_word(31, 45.678, "0", 16)
    thw, th = length_word(87, 1.3, "0", 16)
    rows.append(" ".join([name_word(1, "P1", 16), hzw, vw, sdw, thw]) + " ")
    rows.append(" ".join([name_word(2, "P2", 16), hzw, vw, sdw, thw, word(88, "..10", "1552", 16)]) + " ")
    rows.append(" ".join([name_word(3, "P3", 16), hzw, vw, sdw, thw, word(88, "..10", "1700", 16)]) + " ")
    book.lines.append("S ||1.552000000")
    book.station = True
    for p in ("P1", "P2", "P3"):
        book.pun(p, "", th, sd, v, hz)
    write(fname, ["*" + r for r in rows], book)


# ---- format 3 ------------------------------------------------------------

def col_code(num_, code, second, third=None, last=None):
    """A GSI-8 "41" line: the code in columns 7-15, then words."""
    words = [word(41, "%04d" % num_, str(abs(code)), 8, code < 0), second]
    if third:
        words.append(third)
    if last:
        words.append(last)
    return " ".join(words) + " "


def col_point(num_, name, hz, v, sd, extra=()):
    return " ".join([name_word(num_, name, 8), hz, v, sd] + list(extra)) + " "


def fixed_columns_tops():
    """Stations from "41" -9999 lines, heights from the others; every point
    line also carries 87 and 88, so that a word reader sees the same values."""
    fname = "gsicol_rilievo.gsi"
    rnd_ = random.Random(3)
    book = Book(3, fname)
    rows = []
    k = 1
    for s, ih in (("12", 1.55), ("13", 1.612)):
        rows.append(col_code(k, -9999, word(42, "....", s, 8), None, word(43, "....", str(round(ih * 1000)), 8)))
        book.sta(s, "", ih)
        k += 1
        for p, (how, th) in enumerate([("999", 1.3), ("0", 1.45), ("-999", 2.0), ("-500", 0.0)]):
            if how == "999":
                rows.append(col_code(k, 999, word(42, "....", "0", 8), word(43, "....", str(round(th * 1000)), 8)))
            elif how == "-999":
                rows.append(col_code(k, -999, word(42, "....", "0", 8), word(43, "....", str(round(th * 1000)), 8)))
            elif how == "0":
                rows.append(col_code(k, 0, word(42, "....", str(round(th * 1000)), 8)))
            else:
                rows.append(col_code(k, -500, word(42, "....", "0", 8)))
            k += 1
            name = "0000A%s%d" % (s, p)
            hzw, hz = angle_word(21, rnd_.uniform(0, 399), "2", 8)
            vw, v = angle_word(22, rnd_.uniform(85, 115), "2", 8)
            sdw, sd = length_word(31, rnd_.uniform(3, 99), "0", 8)
            thw, _ = length_word(87, th, "0", 8)
            ihw, _ = length_word(88, ih, "0", 8)
            rows.append(col_point(k, name, hzw, vw, sdw, [thw, ihw]))
            book.pun(name.lstrip("0"), "", th, sd, v, hz)
            k += 1
    write(fname, rows, book, "\r\n")


def fixed_columns_cases():
    fname = "gsicol_casi.gsi"
    book = Book(3, fname)
    rows = []
    hzw, hz = angle_word(21, 123.45678, "2", 8)
    vw, v = angle_word(22, 98.76543, "2", 8)
    sdw, sd = length_word(31, 45.678, "0", 8)
    # Before any "41" line the target height is 0.
    rows.append(col_point(1, "00000001", hzw, vw, sdw))
    book.pun("1", "", 0.0, sd, v, hz)
    # Names: text without leading zeros, "0" when all zeros.
    rows.append(col_point(2, "0000A110", hzw, vw, sdw))
    book.pun("A110", "", 0.0, sd, v, hz)
    rows.append(col_point(3, "00000000", hzw, vw, sdw))
    book.pun("0", "", 0.0, sd, v, hz)
    # A station whose instrument height ends the line before trailing blanks.
    rows.append(col_code(4, -9999, word(42, "....", "0000ST7", 8), None, word(43, "....", "1550", 8)) + "   ")
    book.sta("ST7", "", 1.55)
    # Units at columns 22, 38, 54.
    h3, hz3 = angle_word(21, 250.5, "3", 8)
    v4, vv4 = dms_word(22, 89, 59, 595, 8)
    s6, sd6 = length_word(31, 12.3456, "6", 8)
    rows.append(col_point(5, "U1", h3, v4, s6))
    book.pun("U1", "", 0.0, sd6, vv4, hz3)
    h5, hz5 = angle_word(21, 100.0, "5", 8)
    s1, sd1 = length_word(31, 30.48, "1", 8)
    rows.append(col_point(6, "U2", h5, vw, s1))
    book.pun("U2", "", 0.0, sd1, v, hz5)
    # A code the converter does not know leaves the height; -500 sets 0 after 999.
    rows.append(col_code(7, 999, word(42, "....", "0", 8), word(43, "....", "1800", 8)))
    rows.append(col_code(8, 5, word(42, "....", "0", 8), word(43, "....", "9999", 8)))
    rows.append(col_point(9, "H1", hzw, vw, sdw))
    book.pun("H1", "", 1.8, sd, v, hz)
    rows.append(col_code(10, -500, word(42, "....", "0", 8)))
    rows.append(col_point(11, "H2", hzw, vw, sdw))
    book.pun("H2", "", 0.0, sd, v, hz)
    # A zero distance is none; a short line has its missing columns empty.
    rows.append(col_point(12, "Z1", hzw, vw, word(31, "..10", "0", 8)))
    book.pun("Z1", "", 0.0, None, v, hz)
    rows.append(" ".join([name_word(13, "SHORT", 8), hzw]))
    book.pun("SHORT", "", 0.0, None, None, hz)
    # Lines of other kinds, GSI-16 ones included, add nothing.
    rows.append("*" + name_word(14, "G16", 16) + " " + word(21, ".322", "1", 16))
    rows.append("x")
    write(fname, rows, book)


def main():
    survey("gsi8_gon_crlf.gsi", 8, "2", "0", "\r\n", False, 1)
    survey("gsi16_dms.gsi", 16, "4", "6", "\n", True, 2, last_eol=False, trailing=False)
    survey("gsi16_gradi_piedi.gsi", 16, "3", "1", "\n", True, 4)
    survey("gsi8_mil_decimipiede.gsi", 8, "5", "7", "\r\n", False, 5)
    survey("gsi16_gon_centesimi.gsi", 16, "2", "8", "\r", True, 6)
    code_blocks()
    horizontal()
    edge_cases()
    no_setup()
    fixed_columns_tops()
    fixed_columns_cases()
    with open(os.path.join(HERE, "tops.txt"), "w", newline="\n") as f:
        f.write("\n".join(["gsi8_gon_crlf.gsi", "gsi16_dms.gsi", "gsi16_gradi_piedi.gsi",
                           "gsi8_mil_decimipiede.gsi", "gsi16_gon_centesimi.gsi",
                           "gsicol_rilievo.gsi"]) + "\n")


if __name__ == "__main__":
    main()
