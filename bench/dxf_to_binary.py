#!/usr/bin/env python3
"""Writes the binary twin of an ASCII DXF file (for the binary half of the DXF read benchmark):
the sentinel, then each group as its code (one byte, 255 and two bytes beyond 254, for files
before AC1012; two bytes after) and its value by the code's type, little-endian.
Usage: dxf_to_binary.py IN.dxf OUT.dxf"""
import struct
import sys


def kind(code):
    if 10 <= code <= 59 or 110 <= code <= 149 or 210 <= code <= 239 or 460 <= code <= 469 or 1010 <= code <= 1059:
        return "d"
    if 60 <= code <= 79 or 170 <= code <= 179 or 270 <= code <= 289 or 370 <= code <= 389 or \
            400 <= code <= 409 or 1060 <= code <= 1070:
        return "h"
    if 90 <= code <= 99 or 420 <= code <= 429 or 440 <= code <= 459 or code == 1071:
        return "i"
    if 160 <= code <= 169:
        return "q"
    if 290 <= code <= 299:
        return "B"
    return "s"


def main(src, dst):
    with open(src, "rb") as f:
        lines = f.read().split(b"\n")
    pairs = [(int(lines[i]), lines[i + 1].rstrip(b"\r")) for i in range(0, len(lines) - 1, 2)]
    version = b"AC1009"
    for (code, value), (_, following) in zip(pairs, pairs[1:]):
        if code == 9 and value == b"$ACADVER":
            version = following
            break
    two = version.strip() > b"AC1009"
    out = bytearray(b"AutoCAD Binary DXF\r\n\x1a\x00")
    for code, value in pairs:
        if two:
            out += struct.pack("<h", code)
        elif code < 255:
            out.append(code)
        else:
            out += b"\xff" + struct.pack("<h", code)
        k = kind(code)
        if k == "s":
            out += value + b"\x00"
        elif k == "d":
            out += struct.pack("<d", float(value))
        elif k == "B":
            out.append(int(value) & 255)
        else:
            out += struct.pack("<" + k, int(value))
    with open(dst, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
