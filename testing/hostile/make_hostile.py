#!/usr/bin/env python3
"""Builds the hostile-count fixtures: files of 1 KiB (2 KiB for the field book,
whose settings alone take more) whose counts claim
2**31 - 1 records, for every reader that takes a count from its file.

Run from this folder: python3 make_hostile.py
The binary books reuse the fixture scripts of the field-book and GPS-book
tests, so only the count differs from a valid file.
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "zor3dtlc", "tests", "data"))
import make_fixtures as lib  # noqa: E402

sys.path.pop(0)
sys.path.insert(0, os.path.join(ROOT, "zor3dtgp", "tests", "data"))
import make_gps_fixtures as gps  # noqa: E402

HUGE = 2**31 - 1
SIZE = 1024


def i32(v):
    return struct.pack("<i", v)


def pad(data, filler=b"\0"):
    """To 1 KiB; a field book's settings alone take more, so it gets 2 KiB."""
    size = SIZE if len(data) <= SIZE else 2 * SIZE
    assert len(data) <= size, len(data)
    return data + (filler * size)[: size - len(data)]


def book_prefix(v):
    """A field book up to its count of jobs (an empty book's own layout)."""
    out = lib.drawing_block_default(v)
    out += lib.calc_block(v, False, False, 0.14, 6372500.0, 0.0, False, 1.0)
    out += lib.book_options(0, True, False, (False,) * 4)
    out += lib.tolerances(v, True, False, lib.DEFAULT_TOL, False)
    return lib.HEADER + lib.text("LIB") + lib.i16(v) + out


def gps_prefix(v):
    out = gps.HEADER + gps.text("GPS") + gps.i16(v)
    out += gps.text(gps.u8(1) + gps.i32(1) + gps.USER)
    out += gps.i16(1) + gps.i32(1) + gps.i32(0) + gps.i32(1)
    return out + gps.drawing(v)


def dxf(*pairs):
    text = "".join(f"{code}\n{value}\n" for code, value in pairs)
    return text.encode()


def dxf_file(body):
    head = dxf((0, "SECTION"), (2, "ENTITIES")) + body
    tail = dxf((0, "ENDSEC"), (0, "EOF"))
    comment = dxf((999, "x" * 40))
    while len(head) + len(comment) + len(tail) <= SIZE:
        head += comment
    return pad(head + tail, b"\n")


def main():
    v = 720
    job = lib.job(v, "J", "", "", "", "", "", 0, False)
    sta = lib.station(v, lib.entity(v, "S1", "", 0.0, 0.0, 0.0, 0), 15.0, 1013.0, 1.5, 0.0, False,
                      (0.0, 0.0, 0.0), "")
    grp = gps.group(743, ("G", "", "", ""), 0, 0, gps.conversion(0, gps.WGS84_DEFAULT, 0.0, 0.0, ""))
    files = {
        "book_jobs.lib": pad(book_prefix(v) + i32(HUGE)),
        "book_stations.lib": pad(book_prefix(v) + i32(1) + job + i32(HUGE)),
        "book_points.lib": pad(book_prefix(v) + i32(1) + job + i32(1) + sta + i32(HUGE)),
        "gps_groups.gps": pad(gps_prefix(743) + i32(HUGE)),
        "gps_points.gps": pad(gps_prefix(743) + i32(1) + grp + i32(HUGE)),
        "off_counts.off": pad(f"OFF\n{HUGE} {HUGE} 0\n".encode(), b"0 0 0\n"),
        "dxf_lwpolyline.dxf": dxf_file(dxf((0, "LWPOLYLINE"), (8, "0"), (90, HUGE), (70, 0),
                                           (10, 0.0), (20, 0.0), (10, 1.0), (20, 1.0))),
        "dxf_hatch_paths.dxf": dxf_file(dxf((0, "HATCH"), (8, "0"), (10, 0), (20, 0), (30, 0), (2, "SOLID"),
                                            (70, 1), (71, 0), (91, HUGE), (92, 2), (72, 0), (73, 1),
                                            (93, 3), (10, 0), (20, 0), (10, 1), (20, 0), (10, 1), (20, 1))),
        "dxf_hatch_edges.dxf": dxf_file(dxf((0, "HATCH"), (8, "0"), (10, 0), (20, 0), (30, 0), (2, "SOLID"),
                                            (70, 1), (71, 0), (91, 1), (92, 1), (93, HUGE), (72, 1),
                                            (10, 0), (20, 0), (11, 1), (21, 0))),
        "dxf_header.dxf": pad(dxf((0, "SECTION"), (2, "HEADER"), (9, "$EXTMIN"))
                              + dxf((10, 1.0)) * 120 + dxf((0, "ENDSEC"), (0, "EOF")), b"\n"),
    }
    # The text books: every count-like field at 2**31 and beyond.
    dlv = "LIVELLAZIONE|1\nCOMPENSAZIONE|STAZIONI\nCAPOSALDO|CS1|100.000\nGRUPPO|L1\n"
    dlv += f"MISURA|CS1|INDIETRO|1.234|30.5|{HUGE + 1}|0.0001|nota|{HUGE}\n"
    files["levelling_counts.txt"] = pad(dlv.encode(), b"MISURA|P|AVANTI|1\n")
    out = f"S{HUGE} | {HUGE} | {HUGE}\r\n"
    files["pregeo_result.out"] = pad(out.encode(), f"P{HUGE} 1e308 -1e308\r\n".encode())
    for name, data in files.items():
        assert len(data) in (SIZE, 2 * SIZE), (name, len(data))
        with open(os.path.join(HERE, name), "wb") as fh:
            fh.write(data)
        print(name, len(data))


if __name__ == "__main__":
    main()
