#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the SDR fixtures of the converter tests (format 10: SDR33 long and
SDR2x short layouts; format 9: the SDR2x layout alone), one small file per
behaviour, with the book each must give ("<file>.expected": a first line
"avviso N", then one line per job "J name|oper|strum|date", station
"S name|iden|height" and point "P name|code|note|height|slope|zenith|hz",
six decimals, X for an invalid value) and cases.txt listing them.

Values are written in the units the header states and the expected ones are
computed here: decimal degrees * 400 / 360, mils * 400 / 6400, feet * 0.3048,
zenith = 100 - angle for vertical angles read from the horizon.
The station records of tos_*.sdr are also readable by Total Open Station's
SDR33 reader (numeric ids, descriptions of up to 8 characters right after the
instrument height), which tos_check.py compares with ours.
Standard library only.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests"))
from libretto_atteso import Fixtures, job, noto, pun, sta  # noqa: E402

F = Fixtures(HERE, end="\r\n")   # CR LF, as the instruments write them
FT = 0.3048












def header(angle, dist):
    """00NM: version and date, then the unit flags from column 41."""
    text = "00NMSDR33 V04-04.02".ljust(24) + "13-Dec-26 04:20".ljust(16) + angle + dist + "1111"
    assert text[40] == angle and text[41] == dist
    return text


def instrument(vertical):
    """01KI: column 51 tells how vertical angles are read (2: from the horizon)."""
    text = "01KI1TOTAL STATION 5\" 123456".ljust(50) + vertical + "1     0.000     0.000     0.000"
    assert text[50] == vertical
    return text


def job10(name, flags="121111"):
    return "10NM" + name.ljust(16) + flags


def f16(v):
    return ("%.8f" % v).ljust(16)


def st_long(name, n, e, z, ih, desc, at84=False):
    """Long layout: 16-character fields; the height in 10 characters at 68,
    the description right after it (or at 84, as instruments write it)."""
    text = "02TP" + name.rjust(16) + ("%.8f" % n).ljust(16) + ("%.8f" % e).ljust(16) + ("%.8f" % z).ljust(16)
    text += ("%.8f" % ih).ljust(16 if at84 else 10)[: 16 if at84 else 10] + desc.ljust(16)
    return text.rstrip() + "      "


def obs_long(code4, frm, to, sd, v, hz, code=""):
    return (code4 + frm.rjust(16) + to.rjust(16) + sd.ljust(16) + v.ljust(16) + hz.ljust(16) + code).rstrip()


def st_short(name, ih, desc, code="02TP"):
    return code + name.ljust(4)[:4] + "%10.3f%10.3f%10.3f" % (1000, 2000, 100) + ih.rjust(10) + desc


def obs_short(frm, to, sd, v, hz, code="", rec="09F1"):
    return rec + frm.ljust(4)[:4] + to.ljust(4)[:4] + sd.rjust(10) + v.rjust(10) + hz.rjust(10) + code


def deg(a):
    return a * 400.0 / 360.0


def format10():
    lines = [
        header("2", "1"),
        job10("RILIEVO1"),
        "13TS13-Dec-26 04:10",
        st_long("00000031", 509.97, 937.274, 20.053, 1.505, "PILASTRO"),
        "03NM1.60000000      ",
        obs_long("09F1", "31", "0009", "25.12300000", "98.76540000", "123.45670000", "MURO"),
        obs_long("09F2", "31", "0009", "25.12400000", "301.23500000", "323.45600000", "MURO"),
        obs_long("09F1", "31", "0010", "0", "0", "0"),
        "08TP        00000010510.40000000    907.75700000    19.48700000     11              ",
        st_long("00000032", 510.0, 938.0, 20.0, 1.45, "11", at84=True),
        obs_long("09F1", "32", "00000031", "0.500", "100.0000", "0.0000", "ST"),
        "13TS13-Dec-26 05:00",
        "99XXignored record",
    ]
    expected = [job("RILIEVO1", date="13-Dec-26 04:10"), sta("31", "PILASTRO", 1.505),
                pun("9", "MURO", 1.6, 25.123, 98.7654, 123.4567),
                pun("9", "MURO", 1.6, 25.124, 301.235, 323.456),
                pun("10", "", 1.6, None, 0.0, 0.0),
                sta("32", "11", 1.45), pun("31", "ST", 1.6, 0.5, 100.0, 0.0),
                # 02TP: the station's north, east and height make it a known
                # point too, in the order the records come.
                noto("31", "PILASTRO", 937.274, 509.97, 20.053),
                # 08TP: a point of coordinates (north, east, height) is a known point.
                noto("10", "11", 907.757, 510.4, 19.487),
                noto("32", "11", 938.0, 510.0, 20.0)]
    for end, tag in (("\r\n", "crlf"), ("\n", "lf"), ("\r", "cr")):
        F.write("tos_long_%s.sdr" % tag, "10", "long layout in gon and metres, %s line ends" % tag, lines, expected, end=end)
    F.write("tos_no_last_end.sdr", "10", "last line without a line end", lines[:6], expected[:3] + [expected[7]], last_end=False)
    # Short layout (name 4, numbers 10): in feet after the header.
    F.write("coordinate_short.sdr", "10", "08KI short layout: known points, in the header's feet",
          [header("1", "2"), "08KI0007  1000.000  2000.000   100.000PIL", "08KI0008  1100.000", "02TP0001"],
          [job(""), sta("1", "", None), noto("7", "PIL", 2000 * 0.3048, 1000 * 0.3048, 100 * 0.3048)])

    # Decimal degrees and feet; no target height before the first observation.
    F.write("degrees_feet.sdr", "10", "00NM degrees and feet",
          [header("1", "2"), job10("PIEDI"), "13TS01-Jan-26",
           st_long("1", 0, 0, 0, 5.0, "A"),
           obs_long("09F1", "1", "2", "100.00000000", "90.00000000", "45.50000000", "C1"),
           "03NM4.00000000      ",
           obs_long("09F1", "1", "3", "10.00000000", "89.99750000", "359.99999167")],
          [job("PIEDI", date="01-Jan-26"), sta("1", "A", 5 * FT),
           pun("2", "C1", 0.0, 100 * FT, deg(90.0), deg(45.5)),
           pun("3", "", 4 * FT, 10 * FT, deg(89.9975), deg(359.99999167)), noto("1", "A", 0.0, 0.0, 0.0)])
    # Leading zeros go from names only: numbers are read as written.
    F.write("zeros.sdr", "10", "leading zeros of names dropped, of numbers read",
            ["02TP" + "0007".rjust(16) + " " * 48 + "0001.500".ljust(10) + "0PILA",
             obs_long("09F1", "0007", "000", "0012.500", "0100.000", "0000.000", "0C")],
            [job(""), sta("7", "0PILA", 1.5), pun("0", "0C", 0.0, 12.5, 100.0, 0.0)])
    F.write("mils.sdr", "10", "00NM mils",
          [header("4", "1"), st_long("1", 0, 0, 0, 1.5, ""),
           obs_long("09F1", "1", "2", "10.00000000", "1600.00000000", "3200.00000000")],
          [job(""), sta("1", "", 1.5), pun("2", "", 0.0, 10.0, 100.0, 200.0), noto("1", "", 0.0, 0.0, 0.0)])
    F.write("horizon.sdr", "10", "01KI vertical angles from the horizon, in degrees",
          [header("1", "1"), instrument("2"), st_long("1", 0, 0, 0, 1.5, ""),
           obs_long("09F1", "1", "2", "10.00000000", "10.00000000", "90.00000000"),
           obs_long("09F1", "1", "3", "10.00000000", "-4.50000000", "180.00000000")],
          [job(""), sta("1", "", 1.5), pun("2", "", 0.0, 10.0, 100.0 - deg(10.0), 100.0),
           pun("3", "", 0.0, 10.0, 100.0 - deg(-4.5), 200.0), noto("1", "", 0.0, 0.0, 0.0)])
    F.write("pending_job.sdr", "10", "a job still pending takes the stations; 13TS alone adds nothing",
          ["13TSno job", job10("PRIMO"), st_long("1", 0, 0, 0, 1.5, ""), "13TSlate date",
           job10("SECONDO"), obs_long("09F1", "1", "2", "10", "100", "0")],
          [job("PRIMO"), sta("1", "", 1.5), job("SECONDO"), sta("", "", None), pun("2", "", 0.0, 10.0, 100.0, 0.0),
           noto("1", "", 0.0, 0.0, 0.0)])
    # SDR2x layout read by format 10: names lose their zeros; a station line of
    # 43 characters after the code has no height; 02KI is a station.
    F.write("short_layout.sdr", "10", "SDR2x layout, 43-character station, 02KI station",
          ["10NMCORTO", "13TS02-Jan-26", st_short("0012", "1.550", "PILA"),
           "03IC1.300", obs_short("0012", "0007", "12.345", "99.1234", "45.6789", "MURO"),
           "02TP0013" + " " * 39,
           obs_short("0013", "0000", "0.000", "100.0000", "0.0000"),
           st_short("0014", "1.600", "KI", code="02KI"), ""],
          [job("CORTO", date="02-Jan-26"), sta("12", "PILA", 1.55),
           pun("7", "MURO", 1.3, 12.345, 99.1234, 45.6789), sta("13", "", None),
           pun("0", "", 1.3, None, 100.0, 0.0), sta("14", "KI", 1.6),
           # the short layout's north, east and height (columns 4, 14, 24)
           noto("12", "PILA", 2000.0, 1000.0, 100.0), noto("14", "KI", 2000.0, 1000.0, 100.0)])


def format9():
    F.write("sdr2x.sdr", "9", "format 9 keeps zeros; columns cut first, then trimmed",
          [job10("CODIFICATO"), "13TS03-Jan-26", "",
           st_short("0012", "1.550", "PILA"),
           obs_short("0012", "0007", "12.345", "99.1234", "45.6789", "MURO"),
           "03NM1.250",
           obs_short("0012", "  8A", "0.000", "0", "0"),
           st_short("  7B", "1.450", "RIGHT"),
           obs_short("  7B", "0012", "20.000", "101.0000", "300.0000", "  C", rec="09F2"),
           "09F1  7B  9C      5.00",
           "02TP01"],
          [job("CODIFICATO", date="03-Jan-26"), sta("0012", "PILA", 1.55),
           pun("0007", "MURO", 0.0, 12.345, 99.1234, 45.6789),
           pun("8A", "", 1.25, None, 0.0, 0.0),
           sta("7B", "RIGHT", 1.45), pun("0012", "C", 1.25, 20.0, 101.0, 300.0),
           pun("9C", "", 1.25, 5.0, None, None), sta("01", "", None),
           noto("0012", "PILA", 2000.0, 1000.0, 100.0), noto("7B", "RIGHT", 2000.0, 1000.0, 100.0)])
    F.write("sdr2x_degrees_feet.sdr", "9", "format 9 honours the units of 00NM",
          [header("1", "2"), st_short("0001", "5.000", ""), "03NM4.000",
           obs_short("0001", "0002", "100.000", "90.0000", "180.0000")],
          [job(""), sta("0001", "", 5 * FT), pun("0002", "", 4 * FT, 100 * FT, 100.0, 200.0),
           noto("0001", "", 2000 * FT, 1000 * FT, 100 * FT)])


def main():
    format10()
    format9()
    F.save_cases()


if __name__ == "__main__":
    main()
