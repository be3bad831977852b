# SPDX-License-Identifier: MIT
"""Writes roundtrip_r12.dxf, roundtrip_r2000.dxf and roundtrip_r2013.dxf with ezdxf: the
sources of the writer's round-trip tests. Each holds layers with names the writer must
convert (spaces, an accented letter), a linetype, a style, nested blocks with attribute
definitions, inserts with attributes, and one of every entity kind the version has.
Run with /usr/bin/python3 (Debian's python3-ezdxf)."""
import math
import os

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))


def build(version, name):
    doc = ezdxf.new(version)
    doc.layers.add("Muri perimetrali", color=3)
    doc.layers.add("Citt\u00e0", color=5)
    doc.layers.add("Muri_perimetrali", color=4)
    doc.linetypes.add("TRATTEGGIO", pattern=[0.75, 0.5, -0.25], description="Tratteggio __ __")
    doc.styles.add("STILE_1", font="txt")
    inner = doc.blocks.new("PICCHETTO")
    inner.add_circle((0, 0), 0.5)
    inner.add_line((-0.5, 0), (0.5, 0))
    outer = doc.blocks.new("STAZIONE")
    outer.add_blockref("PICCHETTO", (1, 1))
    outer.add_attdef("NOME", (0.5, -1), dxfattribs={"height": 0.5})
    outer.add_attdef("QUOTA", (0.5, -2), dxfattribs={"height": 0.5})
    msp = doc.modelspace()
    for i in range(5):
        msp.add_line((i, 0, i * 0.5), (i + 1.5, 2, 0.25), dxfattribs={"layer": "Muri perimetrali"})
    msp.add_line((0, 5), (5, 5), dxfattribs={"layer": "Muri_perimetrali", "linetype": "TRATTEGGIO"})
    msp.add_circle((10, 10, 2), 3, dxfattribs={"layer": "Citt\u00e0"})
    msp.add_arc((20, 10), 4, 30, 150)
    msp.add_point((1.25, 2.5, 3.75))
    msp.add_3dface([(0, 0, 0), (1, 0, 1), (1, 1, 2), (0, 1, 3)])
    msp.add_text("Punto 1", dxfattribs={"height": 1.5, "rotation": 30}).set_placement((3, 4))
    msp.add_text("Centro", dxfattribs={"height": 1.0, "style": "STILE_1"}).set_placement(
        (8, 4), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    msp.add_polyline2d([(0, 0), (4, 0), (4, 3)], close=True, dxfattribs={"default_start_width": 0.2,
                                                                        "default_end_width": 0.2})
    msp.add_polyline3d([(0, 0, 1), (2, 1, 2), (3, 3, 1.5)])
    ref = msp.add_blockref("STAZIONE", (50, 60, 0), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 45})
    ref.add_auto_attribs({"NOME": "S1", "QUOTA": "100.25"})
    if version != "R12":
        msp.add_lwpolyline([(10, 0), (12, 0), (12, 2)], dxfattribs={"layer": "Citt\u00e0"})
        msp.add_ellipse((30, 30), major_axis=(6, 2), ratio=0.5)
        msp.add_ellipse((40, 30), major_axis=(3, 0), ratio=0.5, start_param=0.5, end_param=2.5)
    doc.saveas(os.path.join(HERE, name))


build("R12", "roundtrip_r12.dxf")
build("R2000", "roundtrip_r2000.dxf")
build("R2013", "roundtrip_r2013.dxf")
