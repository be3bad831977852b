#!/usr/bin/env python3
"""Writes the Leica text fixtures of the converter tests, one small file per
behaviour, with the book each must give ("<file>.expected", see
libretto_atteso.py) and cases.txt listing them:
  - format `tcr705`, the coordinate report: "name, east, north, height,
    code ----" lines are known points; 1.00, 1.00, 1.00 is no coordinate;
  - format `leica1200`, the System 1200 text export: rows of the Points,
    Lines and TPS Station tables are known points (east, north, height); the
    TPS Measurements rows are reported, not read.
The job is named after the file; a point met again keeps its place and takes
the new values. Standard library only.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests"))
from libretto_atteso import Fixtures, job, noto  # noqa: E402

F = Fixtures(HERE, end="\r\n")


def riga705(name, e, n, h, code):
    return "%10s, %10s, %10s, %10s, %s --------" % (name, e, n, h, code)


TCR = ["Survey.", " ", "JOB      CANTIERE", "OPERATOR     MR", "INS. TYPE.    TCR705", "",
       "SETUP SN      1000", "IH     1.550", "", "Orientation Station          0",
       "- - - - - - - - - - - - - - - - - - -",
       riga705("100", "999.630", "1002.620", "98.406", "MURO"),
       riga705("101", "1.00", "1.00", "1.00", "MURO"),
       riga705("T1", "-12.5", "0.001", "0", "SPIGOLO"),
       "       102,    999.000,   xx, 98.0, MURO",
       riga705("100", "1000.000", "1003.000", "99.000", "PILA"),
       "", "File End."]
TCR_EXP = [job("tcr705.txt"), noto("100", "PILA", 1000.0, 1003.0, 99.0),
           noto("T1", "SPIGOLO", -12.5, 0.001, 0.0)]
F.write("tcr705.txt", "tcr705", "points; 1.00 stand-ins and a line without three numbers skipped; a point again",
        TCR, TCR_EXP)
F.write("tcr705_lf.txt", "tcr705", "LF line ends, last line without a line end", TCR[:14],
        [job("tcr705_lf.txt"), noto("100", "MURO", 999.63, 1002.62, 98.406), noto("T1", "SPIGOLO", -12.5, 0.001, 0.0)],
        end="\n", last_end=False)


def col(*fields):
    """A row in the export's columns: the name, then right-aligned values."""
    return fields[0].ljust(18) + "".join(str(f).rjust(17) for f in fields[1:])


E1200 = ["                              System 1200 Data Export - File Begin", "+" * 40, "", "Job", "---",
         "Date/Time:\t\t: 02.07.08, 13:54:41", "Job\t\t\t: PROVA", "",
         "Points", "------", "Point ID                  E                N                H                  Class       Point Code",
         col("OA6", "450398.831", "205884.254", "56.973", "REF"), "",
         "TPS Station", "-----------", "Station ID                E                N                H                hi",
         col("OA15", "450400.633", "205881.967", "57.057", "1.657"), "",
         "TPS Measurements", "----------------",
         "Point ID                  Hz                V                SD               HD               dH               hr",
         col("OA9", "73.0632", "90.2450", "3.513", "3.513", "1.632", "0.000"), "",
         "Points", "------", "Point ID                  E                N                H                  Class       Point Code",
         col("OA9", "450404.004", "205882.991", "58.677", "CTRL", "STN"), "",
         "Lines", "-----",
         "Point ID                  E                N                H                  Class       Point Code          Line ID        Line Code",
         col("10001", "450402.042", "205885.618", "61.309", "MEAS", "Line0001", "RT"),
         col("10002", "450402.600", "205884.880", "61.283", "MEAS", "MURO", "Line0001", "RT"),
         col("OA6", "450398.830", "205884.250", "56.970", "MEAS"), "",
         "+" * 40, "                              System 1200 Data Export - File End"]
F.write("export1200.txt", "leica1200", "Points, TPS Station, Lines as known points; a measurement reported; a point again",
        E1200,
        [job("export1200.txt"), noto("OA6", "", 450398.83, 205884.25, 56.97),
         noto("OA15", "", 450400.633, 205881.967, 57.057), noto("OA9", "STN", 450404.004, 205882.991, 58.677),
         noto("10001", "", 450402.042, 205885.618, 61.309), noto("10002", "MURO", 450402.6, 205884.88, 61.283)],
        last_end=False)
F.save_cases()
