#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the RW5 fixtures of the converter tests, one small file per
behaviour, with the book each must give ("<file>.expected", see
libretto_atteso.py) and cases.txt listing them.

Values are written in the units of the file's MO record and the expected
ones computed here: DDD.MMSS read from its digits (degrees, minutes,
seconds) * 400 / 360, feet * 0.3048, US survey feet * 1200 / 3937.
A station is added with its first observation at the instrument height then
in force; a new height after observations opens a station of the same name.
The coordinates of an OC record are a known point named after the station
(one of the same name before it is replaced); a BK record is the set-up's
first observation: the back point, its circle reading, no distance or zenith
angle, the azimuth in its note ("azimut <gon, 5 decimals> gon").
Standard library only.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests"))
from libretto_atteso import Fixtures, ddd_mmss, job, noto, pun, sta  # noqa: E402

F = Fixtures(HERE, end="\r\n")
FT = 0.3048
USFT = 1200.0 / 3937.0


dms = ddd_mmss


F.write("feet_dms_crlf.rw5", "rw5", "MO feet and DDD.MMSS, CR LF, set-up with backsight, new height, known point",
        ["JB,NMPODERE,DT07-22-2024,TM13:13:51",
         "MO,AD0,UN0,SF1.00000000,EC1,EO0.0,AU0",
         "-- a note between records",
         "SP,PN100,N 5000.000,E 1000.000,EL 100.000,--CONFINE",
         "OC,OP100,N 5000.000,E 1000.000,EL 100.000,--CHIODO",
         "LS,HI5.000,HR6.000",
         "BK,OP100,BP101,BS0.00000,BC0.00000",
         "BD,OP100,FP101,AR0.0000,ZE90.0000,SD100.000,--BS",
         "SS,OP100,FP1,AR45.3015,ZE89.5959,SD50.250,--SPIGOLO, NORD",
         "FR,OP100,FP101,AR180.0005,ZE269.5955,SD100.002",
         "LS,HI4.000,HR6.000",
         "SS,OP100,FP2,AR359.5959,ZE91.0030,SD10.000"],
        [job("PODERE", date="07-22-2024"),
         sta("100", "CHIODO", 5 * FT),
         pun("101", "", 6 * FT, None, None, 0.0, note="azimut 0.00000 gon"),
         pun("101", "BS", 6 * FT, 100 * FT, dms("90.0000"), dms("0.0000")),
         pun("1", "SPIGOLO, NORD", 6 * FT, 50.25 * FT, dms("89.5959"), dms("45.3015")),
         pun("101", "", 6 * FT, 100.002 * FT, dms("269.5955"), dms("180.0005")),
         sta("100", "CHIODO", 4 * FT),
         pun("2", "", 6 * FT, 10 * FT, dms("91.0030"), dms("359.5959")),
         noto("100", "CHIODO", 1000 * FT, 5000 * FT, 100 * FT)])

F.write("metres_gon_lf.rw5", "rw5", "MO metres and gon, LF, a height before any observation, last line without end",
        ["JB,NMCANTIERE,DT01-02-2025",
         "MO,AD0,UN1,SF1.00000000,EC1,EO0.0,AU1",
         "OC,OP1,N 100.000,E 200.000,EL 10.000",
         "LS,HI1.500,HR1.800",
         "LS,HI1.550,HR1.700",
         "TR,OP1,FP2,AR123.4567,ZE99.8765,SD123.456",
         "FD,OP1,FP3,AR0.1234,ZE100.0000,SD0.000",
         "SS,OP1,FP4,AR399.9999,ZE101.5000,SD5.000"],
        [job("CANTIERE", date="01-02-2025"),
         sta("1", "", 1.55),
         pun("2", "", 1.7, 123.456, 99.8765, 123.4567),
         pun("3", "", 1.7, None, 100.0, 0.1234),
         pun("4", "", 1.7, 5.0, 101.5, 399.9999),
         noto("1", "", 200.0, 100.0, 10.0)],
        end="\n", last_end=False)

F.write("usfeet_commented_mo.rw5", "rw5",
        "a note --MO gives US survey feet when there is no MO; --SP a note; a nameless observation and an unknown record reported",
        ["--JB,NMsurf 26130,DT01-16-1998,TM04:33:09",
         "--MO,AD0,UN2,SF1.00000000,EC0,EO0.0,AU0",
         "--SP,PN9,N 1.0,E 1.0,EL1.0",
         "SP,PN103,N 50000.0000,E 20000.0000,EL500.0000,--TPT.,5/8\"IRW",
         "OC,OP104,N 50000.00000,E 21085.86000,EL0.000",
         "LS,HI5.330,HR5.690",
         "BK,OP104,BP103,BS,BC0.0000",
         "BR,OP104,FP103,AR180.0000,ZE269.5410,SD1085.996",
         "SS,OP104,FP,AR1.0000,ZE90.0000,SD1.000",
         "GS,PN5,N 1.0,E 2.0",
         "SS,OP104,FP1000,AR359.5959,ZE90.5404,SD1085.996,--CK.,BS"],
        [job(""),
         sta("104", "", 5.33 * USFT),
         pun("103", "", 5.69 * USFT, None, None, 0.0),
         pun("103", "", 5.69 * USFT, 1085.996 * USFT, dms("269.5410"), dms("180.0000")),
         pun("1000", "CK.,BS", 5.69 * USFT, 1085.996 * USFT, dms("90.5404"), dms("359.5959")),
         noto("103", "TPT.,5/8\"IRW", 20000 * USFT, 50000 * USFT, 500 * USFT),
         noto("104", "", 21085.86 * USFT, 50000 * USFT, 0.0)],
        avviso=0)

F.write("mo_after_note.rw5", "rw5", "a MO record wins over a note --MO before it",
        ["--MO,AD0,UN2,SF1.00000000,EC0,EO0.0,AU0",
         "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU1",
         "--MO,AD0,UN0,SF1.00000000,EC0,EO0.0,AU0",
         "OC,OP7",
         "LS,HI1.000,HR2.000",
         "SS,OP7,FP8,AR10.0000,ZE90.0000,SD10.000",
         "\x1a"],
        [job(""),
         sta("7", "", 1.0),
         pun("8", "", 2.0, 10.0, 90.0, 10.0)], last_end=False)

F.save_cases()
