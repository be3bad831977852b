#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the Leica text fixtures of the converter tests, one small file per
behaviour, with the book each must give ("<file>.expected", see
libretto_atteso.py) and cases.txt listing them:
  - format `tcr705`, the coordinate report: "name, east, north, height,
    code ----" lines are known points; 1.00, 1.00, 1.00 is no coordinate;
  - format `leica1200`, the System 1200 text export: rows of the Points,
    Lines and TPS Station tables are known points (east, north, height); the
    TPS Measurements rows are observations of the last station row, their
    angles (DDD.MMSS here) in gon, the unit told by HD and dH.
The job is named after the file unless the file names it: the report's
JOB, OPERATOR and INS. TYPE. headings, the export's Job rows ("Job",
"Date/Time"); a point met again keeps its place and takes the new values. Standard library only.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests"))
from libretto_atteso import Fixtures, ddd_mmss, job, noto, pun, sta  # noqa: E402

F = Fixtures(HERE, end="\r\n")


def riga705(name, e, n, h, code):
    return "%10s, %10s, %10s, %10s, %s --------" % (name, e, n, h, code)


TCR = ["Rilievo.", " ", "JOB      CANTIERE", "OPERATOR     MR", "INS. TYPE.    TCR705", "",
       "SETUP SN      1000", "IH     1.550", "", "Orientation Station          0",
       "- - - - - - - - - - - - - - - - - - -",
       riga705("100", "501.250", "702.125", "45.500", "MURO"),
       riga705("101", "1.00", "1.00", "1.00", "MURO"),
       riga705("T1", "-12.5", "0.001", "0", "SPIGOLO"),
       "       102,    501.000,   xx, 45.0, MURO",
       riga705("100", "1000.000", "1003.000", "99.000", "PILA"),
       "", "File End."]
TCR_EXP = [job("CANTIERE", oper="MR", strum="TCR705"), noto("100", "PILA", 1000.0, 1003.0, 99.0),
           noto("T1", "SPIGOLO", -12.5, 0.001, 0.0)]
F.write("tcr705.txt", "tcr705", "points; 1.00 stand-ins and a line without three numbers skipped; a point again",
        TCR, TCR_EXP)
F.write("tcr705_lf.txt", "tcr705", "LF line ends, last line without a line end", TCR[:14],
        [job("CANTIERE", oper="MR", strum="TCR705"), noto("100", "MURO", 501.25, 702.125, 45.5), noto("T1", "SPIGOLO", -12.5, 0.001, 0.0)],
        end="\n", last_end=False)


def col(*fields):
    """A row in the export's columns: the name, then right-aligned values."""
    return fields[0].ljust(18) + "".join(str(f).rjust(17) for f in fields[1:])


HI = 1.600


def misura(name, hz, v, sd, hr, hd=None):
    """A TPS Measurements row of angles in DDD.MMSS: HD = SD |sin V| and
    dH = SD cos V + hi - hr, printed to the millimetre (HD given: a wrong one)."""
    z = math.radians(ddd_mmss(v) * 0.9)
    hd = sd * abs(math.sin(z)) if hd is None else hd
    dh = sd * math.cos(z) + HI - hr
    return col(name, hz, v, "%.3f" % sd, "%.3f" % hd, "%.3f" % dh, "%.3f" % hr)


E1200 = ["                              System 1200 Data Export - File Begin", "+" * 40, "", "Job", "---",
         "Date/Time:\t\t: 13.12.26, 10:00:00", "Job\t\t\t: PROVA", "",
         "Points", "------", "Point ID                  E                N                H                  Class       Point Code",
         col("K1", "1500.125", "2500.250", "49.500", "REF"), "",
         "TPS Station", "-----------", "Station ID                E                N                H                hi",
         col("S1", "1000.000", "2000.000", "50.000", "%.3f" % HI), "",
         "TPS Measurements", "----------------",
         "Point ID                  Hz                V                SD               HD               dH               hr",
         # level sight: every unit agrees, the unit is not known yet
         misura("Z0", "10.0000", "90.0000", 5.0, 1.3),
         # the first that tells the unit: DDD.MMSS
         misura("A", "45.3015", "92.1530", 25.125, 1.3),
         misura("B", "300.0000", "268.4500", 10.0, 0.0),
         misura("C", "10.1010", "85.0000", 0.0, 1.3),
         misura("D", "20.0000", "80.0000", 12.0, 1.3, hd=11.0),
         "", "Points", "------", "Point ID                  E                N                H                  Class       Point Code",
         col("K2", "1510.004", "2510.991", "48.677", "CTRL", "PIL"), "",
         "Lines", "-----",
         "Point ID                  E                N                H                  Class       Point Code          Line ID        Line Code",
         col("20001", "1502.042", "2505.618", "51.309", "MEAS", "Line0001", "RT"),
         col("20002", "1502.600", "2504.880", "51.283", "MEAS", "MURO", "Line0001", "RT"),
         col("K1", "1500.120", "2500.240", "49.490", "MEAS"), "",
         "+" * 40, "                              System 1200 Data Export - File End"]
F.write("export1200.txt", "leica1200", "tables of points and stations; measurements in the unit their HD and dH show",
        E1200,
        [job("PROVA", date="13.12.26, 10:00:00"), sta("S1", "", HI),
         pun("A", "", 1.3, 25.125, ddd_mmss("92.1530"), ddd_mmss("45.3015")),
         pun("B", "", 0.0, 10.0, ddd_mmss("268.4500"), ddd_mmss("300.0000")),
         pun("C", "", 1.3, None, ddd_mmss("85.0000"), ddd_mmss("10.1010")),
         noto("K1", "", 1500.12, 2500.24, 49.49), noto("S1", "", 1000.0, 2000.0, 50.0),
         noto("K2", "PIL", 1510.004, 2510.991, 48.677),
         noto("20001", "", 1502.042, 2505.618, 51.309), noto("20002", "MURO", 1502.6, 2504.88, 51.283)],
        last_end=False)
F.save_cases()
