#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the label-file fixtures (format 11, Geodimeter/Trimble ".job" and
".are" files) of the converter tests, one small file per behaviour, with the
book each must give ("<file>.expected": a first line "avviso N", then one
line per job "J name|oper|strum|date", station "S name|iden|height" and point
"P name|code|note|height|slope|zenith|hz", six decimals, X for an invalid
value) and cases.txt listing them. Values are metres and gon unless a label
23 declares other units (its third digit the lengths, 1 metres, 2 feet; its
fourth the angles, 1 gon, 2 DDD.MMSS, 3 decimal degrees, 4 mil); a job
without label 50 is named after the file.
The tos_*.are files are also readable by Total Open Station's area-file
reader (blocks opened by "0=", points with 5, 4 and 37-39), which
tos_check.py compares with ours. Standard library only.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests"))
from libretto_atteso import Fixtures, ddd_mmss, job, noto, pun, sta, zenith_slope  # noqa: E402

F = Fixtures(HERE)


def main():
    lines = ["50=CANTIERE", "51=13/12/26", "53=Rossi", "2=S1", "3=1.550", "4=PILA",
             "5=101", "4=MURO", "6=1.300", "7=123.4560", "8=98.7654", "9=45.678",
             "5=102", "6=1.5", "7=10",
             "5=103", "7 = 20.5 ", "8=100", "9=0",
             "5=104", "7=1", "62=R1", "21=2",
             "5=105", "91=", "37=1000.0", "11=5"]
    expected = [job("CANTIERE", "Rossi", date="13/12/26"), sta("S1", "PILA", 1.55),
                pun("101", "MURO", 1.3, 45.678, 98.7654, 123.456),
                pun("102", "", 1.5, None, None, 10.0),
                pun("103", "", None, None, 100.0, 20.5),
                pun("104", "", None, None, None, 1.0),
                pun("R1", "", None, None, None, 2.0),
                # 105: nothing of its own before 91: reported, not added
                # 11=5: a horizontal distance alone, a level sight of 5 m
                pun("CB-105", "qi", None, 5.0, 100.0, None)]
    for end, tag in (("\n", "lf"), ("\r\n", "crlf"), ("\r", "cr")):
        F.write("labels_%s.job" % tag, "11", "job labels, points, 62 and 91; %s line ends" % tag, lines, expected,
                avviso=1, end=end)
    F.write("no_last_end.job", "11", "last line without a line end keeps its value",
          ["2=S1", "3=1.5", "5=1", "9=12.345"],
          [job("no_last_end.job"), sta("S1", "", 1.5), pun("1", "", None, 12.345, None, None)], last_end=False)
    # Station, reference object and reading first, the instrument height after.
    F.write("height_after.job", "11", "label 3 after 2, 62, 21 gives the station its height",
          ["2=1000", "37=498.875", "38=490.567", "62=1", "21=92.4461", "11=0.000", "3=1.650",
           "0=Measured point", "5=1", "4=TEST", "6=0.000", "7=92.4486", "8=109.4524", "9=9.605",
           "2=1001", "3=1.2", "5=2", "9=3", "3=1.7", "5=3"],
          [job("height_after.job"), sta("1000", "", 1.65), pun("1", "", None, None, None, 92.4461),
           pun("1", "TEST", 0.0, 9.605, 109.4524, 92.4486),
           sta("1001", "", 1.2), pun("2", "", None, 3.0, None, None),
           sta("", "", 1.7),
           noto("1000", "", 490.567, 498.875, None)])
    # The two faces and the horizontal distance: face I (24, 25) as 7 and 8;
    # face II (17, 18) only where face I is missing; 11 closes the point with
    # SD = HD / sin V, or from the height difference 10, or level.
    v3, sd3 = zenith_slope(-1.5, 30.0)
    F.write("faces.job", "11", "labels 17, 18, 24, 25 of the two faces; 10 and 11 distances",
          ["2=S1", "3=1.5",
           "5=F1", "17=312.5", "24=112.5012", "11=25.125",
           "5=F2", "17=350.5", "8=98.0", "11=20.0",
           "5=F3", "24=20.5", "10=-1.5", "11=30",
           "5=F4", "25=101.0", "24=5", "9=12.0",
           "5=F5", "18=298", "17=10", "9=7",
           "5=F6", "7=1", "11=0.0005"],
          [job("faces.job"), sta("S1", "", 1.5),
           pun("F1", "", None, 25.125, 100.0, 112.5012),
           pun("F2", "", None, 20.0 / math.sin(98.0 * math.pi / 200.0), 98.0, 150.5),
           pun("F3", "", None, round(sd3, 3), round(v3, 4), 20.5),
           pun("F4", "", None, 12.0, 101.0, 5.0),
           pun("F5", "", None, 7.0, 102.0, 210.0),
           pun("F6", "", None, None, None, 1.0)], avviso=1)
    F.write("point_at_end.job", "11", "a point still gathered at the end is added",
          ["2=S1", "3=1.5", "5=P1", "7=100", "9=5", "2=S2", "3=1.6", "5=P2", "7=50"],
          [job("point_at_end.job"), sta("S1", "", 1.5), pun("P1", "", None, 5.0, None, 100.0),
           sta("S2", "", 1.6), pun("P2", "", None, None, None, 50.0)])
    F.write("station_at_end.job", "11", "a station still gathered at the end is added",
          ["2=S1", "3=1.5", "4=PILA"], [job("station_at_end.job"), sta("S1", "PILA", 1.5)])
    F.write("area.are", "11", "points before any station go to the job of the file",
          ["5=A0", "6=1.5", "7=10", "5=A1", "37=100.000", "38=200.000", "5=A2", "4=CODE", "37=110.000"],
          [job("area.are"), sta("", "", None), pun("A0", "", 1.5, None, None, 10.0),
           pun("A2", "CODE", None, None, None, None), noto("A1", "", 200.0, 100.0, None)])
    # Coordinates only: known points (north 37, east 38, height 39), no
    # observation and no job.
    F.write("coordinate.are", "11", "a file of coordinates gives known points only",
          ["5=K1", "4=PIL", "37=5000.125", "38=1000.250", "39=101.5", "5=K2", "38=1100", "37=5100"],
          [noto("K1", "PIL", 1000.25, 5000.125, 101.5), noto("K2", "", 1100.0, 5100.0, None)])
    F.write("derived.job", "11", "labels 91 to 94 after a point named 12",
          ["2=S", "5=12", "9=5", "91=", "92=", "93=", "94="],
          [job("derived.job"), sta("S", "", None), pun("12", "", None, 5.0, None, None),
           pun("CB-12", "qi", None, None, None, None), pun("CA-12", "qi", None, None, None, None),
           pun("CM-12", "qi", None, None, None, None), pun("FG-12", "qi", None, None, None, None)])
    # Read by both: Total Open Station's area reader gives (5, 4) of every
    # block with 37-39; ours gives the same names and codes.
    blocks = [("101", "MURO", "99.1234", "12.345"), ("102", "SPIGOLO", "101.0000", "20.5"),
              ("103", "MURO", "100.0005", "7.25")]
    lines = ["2=100", "3=1.500"]
    expected = [job("tos_points.are"), sta("100", "", 1.5)]
    for i, (name, code, v, sd) in enumerate(blocks):
        lines += ["0=Measured point", "5=" + name, "4=" + code, "6=1.300", "7=%d.1234" % (i + 1),
                  "8=" + v, "9=" + sd, "37=%d.125" % (500 + i), "38=%d.250" % (600 + i), "39=1%d.375" % i]
        expected.append(pun(name, code, 1.3, float(sd), float(v), i + 1 + 0.1234))
    lines += ["0=Point of the area", "5=201", "4=CONFINE", "37=510.000", "38=610.000", "39=11.000"]
    expected.append(noto("201", "CONFINE", 610.0, 510.0, 11.0))
    F.write("tos_points.are", "11", "points and codes, as Total Open Station reads them", lines, expected, end="\r\n")
    units()
    F.save_cases()


FT = 0.3048   # the international foot, in metres


def units():
    """Label 23 in each unit it declares; the values in gon and metres
    worked out by hand (DDD.MMSS with ddd_mmss, from the digits)."""
    # 3311: metres and gon, the values as they stand.
    F.write("units_gon.job", "11", "label 23 = 3311: metres and gon, as written",
            ["2=S1", "23=3311", "3=1.500", "5=P1", "6=1.300", "7=123.4560", "8=98.7654", "9=45.678"],
            [job("units_gon.job"), sta("S1", "", 1.5), pun("P1", "", 1.3, 45.678, 98.7654, 123.456)])
    # 2112: metres and DDD.MMSS (as the public samples write it).
    #   24=264.0449  264d04'49" = 264.0802778 deg = 293.422531 gon
    #   25=89.1805    89d18'05" =  89.3013889 deg =  99.223765 gon
    #   17=84.0459    84d04'59" =  84.0830556 deg =  93.425617 gon, face II: +200 = 293.425617
    #   18=270.4155  270d41'55" = 270.6986111 deg = 300.776235 gon, face II: 400 - it = 99.223765
    #   21=351.1924  351d19'24" = 351.3233333 deg = 390.359259 gon
    #   8=-0.3000    -0d30'00"  =  -0.5 deg        =  -0.555556 gon
    hz1, v1 = ddd_mmss("264.0449"), ddd_mmss("89.1805")
    hz2, v2 = ddd_mmss("84.0459") + 200.0, 400.0 - ddd_mmss("270.4155")
    for calcolato, a_mano in ((hz1, 293.422531), (v1, 99.223765), (hz2, 293.425617), (v2, 99.223765),
                              (ddd_mmss("351.1924"), 390.359259), (ddd_mmss("-0.3000"), -0.555556)):
        assert abs(calcolato - a_mano) < 1e-6, (calcolato, a_mano)
    F.write("units_dms.job", "11", "label 23 = 2112: metres and DDD.MMSS, both faces and the reference reading",
            ["2=S1", "23=2112", "3=1.5", "62=R1", "21=351.1924",
             "5=P1", "24=264.0449", "25=89.1805", "9=45.678",
             "5=P2", "17=84.0459", "18=270.4155", "11=32.392",
             "5=P3", "7=10.3000", "8=-0.3000", "9=5"],
            [job("units_dms.job"), sta("S1", "", 1.5),
             pun("R1", "", None, None, None, ddd_mmss("351.1924")),
             pun("P1", "", None, 45.678, v1, hz1),
             pun("P2", "", None, 32.392 / math.sin(v2 * math.pi / 200.0), v2, hz2),
             # 10d30'00" = 10.5 deg = 11.666667 gon
             pun("P3", "", None, 5.0, ddd_mmss("-0.3000"), 10.5 / 0.9)], avviso=1)
    # 2113: decimal degrees.  90.5 deg = 100.555556 gon; 45.25 deg = 50.277778 gon
    F.write("units_deg.job", "11", "label 23 = 2113: decimal degrees",
            ["2=S1", "23=2113", "5=P1", "7=90.5", "8=45.25", "9=10"],
            [job("units_deg.job"), sta("S1", "", None), pun("P1", "", None, 10.0, 45.25 / 0.9, 90.5 / 0.9)])
    # 2114: mil (6400 to the circle).  1600 mil = 100 gon; 1580 mil = 98.75 gon
    F.write("units_mil.job", "11", "label 23 = 2114: mil",
            ["2=S1", "23=2114", "5=P1", "7=1600", "8=1580", "9=10"],
            [job("units_mil.job"), sta("S1", "", None), pun("P1", "", None, 10.0, 98.75, 100.0)])
    # 2221: feet and gon.  5 ft = 1.524 m; 4 ft = 1.2192 m; 100 ft = 30.48 m;
    # 50 ft = 15.24 m of horizontal distance at a zenith of 90 gon: SD = 15.24 / sin 90g;
    # 1000, 2000, 100 ft = 304.8, 609.6, 30.48 m (north, east, height).
    F.write("units_feet.job", "11", "label 23 = 2221: feet (heights, distances, coordinates) and gon",
            ["2=S1", "23=2221", "3=5.000", "5=P1", "6=4.0", "7=10", "8=100", "9=100",
             "5=P2", "7=20", "8=90", "11=50",
             "5=K1", "37=1000", "38=2000", "39=100"],
            [job("units_feet.job"), sta("S1", "", 5 * FT),
             pun("P1", "", 4 * FT, 100 * FT, 100.0, 10.0),
             pun("P2", "", None, 50 * FT / math.sin(90.0 * math.pi / 200.0), 90.0, 20.0),
             noto("K1", "", 2000 * FT, 1000 * FT, 100 * FT)], avviso=1)
    # Without label 23 the values are gon; a label 23 changes the values after it.
    F.write("units_later.job", "11", "gon before any label 23; DDD.MMSS after 23 = 2112",
            ["2=S1", "5=P1", "7=10.3000", "9=5", "2=S2", "23=2112", "5=P2", "7=10.3000", "9=5"],
            [job("units_later.job"), sta("S1", "", None), pun("P1", "", None, 5.0, None, 10.3),
             sta("S2", "", None), pun("P2", "", None, 5.0, None, 10.5 / 0.9)])


if __name__ == "__main__":
    main()
