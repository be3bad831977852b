#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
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
        head = f.read(1 << 16)
    version = b"AC1009"
    at = head.find(b"$ACADVER")
    if at >= 0:
        version = head[at:].split(b"\n")[2].strip()
    two = version > b"AC1009"
    with open(src, "rb") as f, open(dst, "wb") as o:
        out = bytearray(b"AutoCAD Binary DXF\r\n\x1a\x00")
        while True:
            line = f.readline()
            if not line.strip():
                break
            code, value = int(line), f.readline().rstrip(b"\r\n")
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
            if len(out) > 1 << 20:
                o.write(out)
                out.clear()
        o.write(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
