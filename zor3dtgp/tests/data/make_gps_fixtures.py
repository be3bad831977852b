#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds the GPS book fixtures from the file layout alone (standard library only).

gps_<v>.gps holds the same small GPS book written at version v (715, 720, 742, 743):
the 5-byte header, the tag "GPS" and the version, then the book record:
  1. the coordinate-system archive's record (a string holding: uint8 format 1,
     int32 count of user systems, the system records);
  2. the book options: int16 CdElab, int32 File2Do3D, flag 2, flag 3;
  3. the drawing options: the data list (int16 ColLinee, ColEllissi, VisLinee,
     VisEllissi, NDecQuot, double RapScala), then from 720 an int32 count and
     the option sets (below 720 the list is the data list alone);
  4. int32 group count; per group its record, int32 point count, point records.
System record: string name, int32 EPSG, int16 ellipsoid id, double a, double f,
int16 projection, doubles lat0 lon0 k0 FE FN, int16 Helmert convention, doubles
Tx Ty Tz Rx Ry Rz scale, string NTv2 grid. Conversion record (a string): uint8
format 1, uint8 configured, the system record, doubles shift lat and lon,
string geoid grid. Run it in this folder:
    python3 make_gps_fixtures.py
"""
import struct

HEADER = bytes([0x3A, 0x01, 0x01, 0x00, 0x00])
INVALID = 1.7e200


def i16(v): return struct.pack('<h', v)
def i32(v): return struct.pack('<i', v)
def u32(v): return struct.pack('<I', v)
def u8(v): return struct.pack('<B', v)
def f64(v): return struct.pack('<d', v)
def f32(v): return struct.pack('<f', v)


def text(s):
    b = s.encode('cp1252') if isinstance(s, str) else s
    return i32(len(b)) + b


def entity(nome, sec, x, y, z, code, note="", foto="", attr=""):
    valid = 0 if (x >= 8.5e199 or y >= 8.5e199) else (3 if z < 8.5e199 else 1)
    out = text(nome) + text(sec) + f64(x) + f64(y) + f64(z) + f32(0) * 6
    out += u8(valid) + u32(code)
    return out + text(note) + text(foto) + text(attr) + f32(0) * 3


def system(nome, epsg, ell, a, f, proj, lat0, lon0, k0, fe, fn, conv, helm, grid=""):
    out = text(nome) + i32(epsg) + i16(ell) + f64(a) + f64(f) + i16(proj)
    out += b''.join(f64(v) for v in (lat0, lon0, k0, fe, fn)) + i16(conv)
    return out + b''.join(f64(v) for v in helm) + text(grid)


MM = (-104.1, -49.1, -9.9, 0.971, -2.917, 0.714, -11.68)
GB_OVEST = system("Gauss-Boaga Fuso Ovest", 3003, 1, 6378388.0, 1 / 297.0, 1, 0, 9, 0.9996, 1500000, 0, 1, MM)
WGS84_DEFAULT = system("", 0, 0, 6378137.0, 1 / 298.257223563, 1, 0, 0, 1, 0, 0, 0, (0,) * 7)
USER = system("Locale Cassini", 0, 4, 6377397.155, 1 / 299.1528128, 2, 41.9, 12.45, 1, 100, 200, 2,
              (1, 2, 3, 0.1, 0.2, 0.3, 4), "griglie/roma.gsb")


def conversion(configured, sysrec, dlat, dlon, geoid):
    return text(u8(1) + u8(configured) + sysrec + f64(dlat) + f64(dlon) + text(geoid))


def option_set(vis, col, tipo, name):
    out = b''.join(i16(x) for x in vis) + b''.join(i16(c) for c in col) + i16(tipo)
    out += text("STANDARD") * 3
    out += b''.join(f64(d) for d in (1.0, 1.0, 1.0, 1.0))
    out += b''.join(f64(d) for d in (1.0, 1.0, 1.0, -0.5, 0.8, -1.8))
    out += text("Mondo")
    return out + text(name) + i32(0) + f64(0) * 4


def drawing(v):
    out = i16(9) + i16(5) + i16(1) + i16(1) + i16(2) + f64(500.0)
    if v < 720:
        return out
    return out + i32(1) + option_set((1, 1, 1, 0), (4, 3, 3, 3), 2, "Punti GPS")


def group(v, labels, cdelab, flag, conv):
    out = b''.join(text(l) for l in labels)
    if v >= 742:
        out += entity("", "", INVALID, INVALID, INVALID, 0) + text("") + f64(0) * 7
    return out + i16(cdelab) + i32(flag) + conv


def point(v, ent, geoc, lat, lon, elev, ant, qua, dup):
    out = ent + b''.join(f64(x) for x in geoc) + f64(lat) + f64(lon) + f64(elev) + f64(ant)
    out += i32(qua) + i32(dup)
    if v >= 742:
        out += i16(0) + u8(0) + u8(0) + i32(0)
        out += (f64(0) * 2) if v >= 743 else (i32(0) * 2)
        out += u8(0) + u8(0) + i32(0) * 10
    if v >= 743:
        out += f64(0) * 2
    return out


def book(v):
    out = HEADER + text("GPS") + i16(v)
    out += text(u8(1) + i32(1) + USER)
    out += i16(1) + i32(1) + i32(0) + i32(1)
    out += drawing(v)
    out += i32(2)
    out += group(v, ("Rilievo GPS", "Rossi", "2024-05-02", "GS18"), 1, 1,
                 conversion(1, GB_OVEST, 0.0001, -0.0002, "geoidi/italgeo.gtx"))
    out += i32(3)
    out += point(v, entity("P1", "Spigolo", 1512345.678, 5034567.891, 120.5, 0x3, note="nota"),
                 (4423531.736, 715663.523, 4523766.466), 45.4642, 9.19, 122.0, 1.5, 3, 0)
    out += point(v, entity("P2", "", INVALID, INVALID, INVALID, 0),
                 (INVALID,) * 3, INVALID, INVALID, INVALID, INVALID, 0, 0)
    out += point(v, entity("P1", "Doppio", INVALID, INVALID, INVALID, 0x1),
                 (4423531.0, 715663.0, 4523766.0), 45.46421, 9.19001, 121.0, 2.0, 1, 1)
    out += group(v, ("Vuoto", "", "", ""), 0, 0, conversion(0, WGS84_DEFAULT, 0.0, 0.0, ""))
    out += i32(0)
    return out


def main():
    for v in (715, 720, 742, 743):
        with open(f"gps_{v}.gps", "wb") as fh:
            fh.write(book(v))
    with open("gps_800.gps", "wb") as fh:
        fh.write(book(743)[:5 + 4 + 3] + i16(800) + book(743)[5 + 4 + 3 + 2:])
    # The description archive: two entries (duplicates and empties are not stored).
    with open("descriz.str", "wb") as fh:
        fh.write(HEADER + i32(3) + text("Caposaldo") + text("") + text("Spigolo"))


if __name__ == "__main__":
    main()
