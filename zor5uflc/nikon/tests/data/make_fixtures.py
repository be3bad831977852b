#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the Nikon RAW fixtures of the converter tests, one small file per
behaviour, with the book each must give ("<file>.expected", see
libretto_atteso.py) and cases.txt listing them.

Values are written in the units the comments state and the expected ones
computed here: DDDMMSS (DDD.MMSS) read from its digits * 400 / 360, decimal
degrees * 400 / 360, feet * 0.3048, zenith = 100 - angle when vertical
angles are read from the horizon; coordinates in the stated order (NEZ or
ENZ). No fixture holds the word "Nikon": detection must not need it.
Standard library only.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests"))
from libretto_atteso import Fixtures, ddd_mmss, job, noto, pun, sta  # noqa: E402

F = Fixtures(HERE, end="\r\n")
FT = 0.3048


dms = ddd_mmss


def head(dist, angle, order="NEZ", zero="Zenith"):
    return ["CO,RAW data format V2.00",
            "CO,CANTIERE",
            "CO,Dist Units: " + dist,
            "CO,Angle Units: " + angle,
            "CO,Zero azimuth: North",
            "CO,Zero VA: " + zero,
            "CO,Coord Order: " + order]


F.write("metres_gons_crlf.raw", "nikon", "metres and gon, CR LF, replaced record, nameless F1 reported, MP known point",
        head("Metres", "Gons") +
        ["CO, FATE2010 <JOB> Created 04-Feb-2010 13:41:40",
         "MP,1,,100.000,200.000,10.000,ST",
         "ST,1,,,,1.430,0.0000,0.0000",
         "F1,,1.500,,0.0000,110.5344,13:47:08",
         "*SS,2,1.800,,0.0000,88.5537,16:13:53,HC",
         "SS,2,1.500,8.986,107.9916,102.3376,14:00:04,P",
         "F2,3,1.700,7.706,310.4894,296.5628,14:00:51",
         "SO,1003,,1.240,31.220,31.2200,99.9980,07:18:17,"],
        [job("FATE2010", date="04-Feb-2010"),
         sta("1", "", 1.43),
         pun("2", "P", 1.5, 8.986, 102.3376, 107.9916),
         pun("3", "", 1.7, 7.706, 296.5628, 310.4894),
         pun("1003", "", 1.24, 31.22, 99.998, 31.22),
         noto("1", "ST", 200.0, 100.0, 10.0)])

F.write("feet_dddmmss_enz.raw", "nikon", "feet and DDDMMSS, ENZ coordinates, UP known point, last line without end",
        head("Feet", "DDDMMSS", order="ENZ") +
        ["UP,4,,656307.390,257535.510,126.140,code",
         "ST,4,,,,5.000,0.0000,0.0000",
         "SS,5,6.000,100.000,45.3015,89.5959,16:21:20,HC"],
        [job(""),
         sta("4", "", 5 * FT),
         pun("5", "HC", 6 * FT, 100 * FT, dms("89.5959"), dms("45.3015")),
         noto("4", "code", 656307.39 * FT, 257535.51 * FT, 126.14 * FT)],
        end="\n", last_end=False)

F.write("degrees_horizon_ctrlz.raw", "nikon", "decimal degrees read from the horizon, file ended by Ctrl-Z",
        head("Metres", "Degrees", zero="Horizon") +
        ["ST,A,,B,,1.500,0.0000,0.0000",
         "SS,P1,1.000,20.000,90.0000,10.0000,08:00:00,MURO",
         "\x1a"],
        [job(""),
         sta("A", "", 1.5),
         pun("P1", "MURO", 1.0, 20.0, 100.0 - 10.0 / 0.9, 100.0)],
        last_end=False)

F.write("us_feet.raw", "nikon", "Dist Units: Feet US (US survey feet, 1200 / 3937 m)",
        head("Feet US", "Gons") +
        ["ST,1,,,,5.000,0.0000,0.0000",
         "SS,2,6.000,100.000,10.0000,100.0000,08:00:00,"],
        [job(""),
         sta("1", "", 5 * 1200.0 / 3937.0),
         pun("2", "", 6 * 1200.0 / 3937.0, 100 * 1200.0 / 3937.0, 100.0, 10.0)])

F.save_cases()
