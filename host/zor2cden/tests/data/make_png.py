#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Builds piccola.png (8x6 grey pixels) and piccola.pgm (the same as binary
PGM) with the standard library alone."""
import struct, zlib

w, h = 8, 6
rows = [bytes((x * 30 + y * 10) % 256 for x in range(w)) for y in range(h)]

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

raw = b"".join(b"\x00" + r for r in rows)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 0, 0, 0, 0)) \
    + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
open("piccola.png", "wb").write(png)
open("piccola.pgm", "wb").write(b"P5\n# prova\n%d %d\n255\n" % (w, h) + b"".join(rows))
