#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the malformed DXF fixtures and their table of expected errors.

Each case is a list of groups (code, value); the group marked FAULT is where the reader
stands when it refuses the file, so the expected line is that group's value line (group i
holds lines 2i+1 and 2i+2). Cases cut short name their line themselves.
Output: malformed/<name>.dxf and malformed.txt ("name setup code line kind mask").
Run: /usr/bin/python3 make_malformed.py (standard library only).
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FAULT = object()


def section(name, *groups):
    return [(0, "SECTION"), (2, name), *groups, (0, "ENDSEC")]


def entities(*groups):
    return section("ENTITIES", *groups) + [(0, "EOF")]


def header(*vars_):
    return section("HEADER", *vars_)


LINE = [(0, "LINE"), (8, "0"), (10, "0"), (20, "0"), (11, "1"), (21, "1")]

# name, setup, code, kind, mask, groups (FAULT before the faulty group)
CASES = [
    # 2, 3: the file itself.
    ("missing_file", "missing", 2, 0, 0, None),
    ("a_directory", "directory", 3, 0, 0, None),
    # 4: the file ends early (line: its last line), or a group code line is empty.
    ("truncated_in_entity", "-", 4, 0, 0, "cut"),
    ("empty_code_line", "-", 4, 0, 0, "emptycode"),
    # 5: fields that are not wholly numbers.
    ("number_with_letters", "-", 5, 0, 0,
     entities((0, "LINE"), (8, "0"), FAULT, (10, "12abc"), (20, "0"), (11, "1"), (21, "1"))),
    ("decimal_comma", "-", 5, 0, 0,
     entities((0, "CIRCLE"), (8, "0"), (10, "0"), (20, "0"), FAULT, (40, "1,5"))),
    ("not_a_number", "-", 5, 0, 0, entities((0, "POINT"), (8, "0"), FAULT, (10, "nan"), (20, "0"))),
    ("handle_not_hex", "-", 5, 0, 0, entities((0, "POINT"), FAULT, (5, "1G"), (8, "0"), (10, "0"), (20, "0"))),
    ("handle_over_32_bits", "-", 5, 0, 0,
     entities((0, "POINT"), FAULT, (5, "100000000"), (8, "0"), (10, "0"), (20, "0"))),
    ("code_not_integer", "-", 5, 0, 0, "badcode"),
    # 6: a value that must not be empty.
    ("empty_layer", "-", 6, 0, 0, entities((0, "LINE"), FAULT, (8, ""), (10, "0"))),
    ("empty_number", "-", 6, 0, 0, entities((0, "LINE"), (8, "0"), FAULT, (10, ""))),
    # 7: the file's structure.
    ("no_layer", "-", 7, 0, 0,
     entities((0, "LINE"), (10, "0"), (20, "0"), (11, "1"), (21, "1"), FAULT, (0, "ENDSEC"))[:-2] + [(0, "EOF")]),
    ("no_section", "-", 7, 0, 0, [FAULT, (0, "LINE"), (0, "EOF")]),
    ("section_without_name", "-", 7, 0, 0, [(0, "SECTION"), FAULT, (8, "ENTITIES"), (0, "EOF")]),
    ("ellipse_ratio_above_one", "-", 7, 0, 0,
     entities((0, "ELLIPSE"), (8, "0"), (10, "0"), (20, "0"), (11, "2"), (21, "0"), FAULT, (40, "1.5"))),
    ("binary", "-", 7, 0, 0, "binary"),
    ("polyline_without_seqend", "-", 7, 0, 0,
     entities((0, "POLYLINE"), (8, "0"), (66, "1"), (0, "VERTEX"), (8, "0"), (10, "0"), (20, "0"),
              FAULT, (0, "LINE"), (8, "0"), (10, "0"), (20, "0"), (11, "1"), (21, "1"))),
    ("block_inserting_itself", "-", 7, 0, 0,
     section("BLOCKS", (0, "BLOCK"), (8, "0"), (2, "A"), (70, "0"), (10, "0"), (20, "0"),
             (0, "INSERT"), (8, "0"), (2, "A"), (10, "0"), (20, "0"), (0, "ENDBLK"), (8, "0"), FAULT)
     + [(0, "EOF")]),
    ("header_limmax_one_value", "-", 7, 0, 0,
     header((9, "$LIMMAX"), (10, "1"), FAULT, (9, "$LTSCALE"), (40, "1")) + [(0, "EOF")]),
    # 9: values out of range.
    ("colour_257", "-", 9, 0, 0, entities((0, "POINT"), (8, "0"), FAULT, (62, "257"), (10, "0"), (20, "0"))),
    ("colour_negative", "-", 9, 0, 0, entities((0, "POINT"), (8, "0"), FAULT, (62, "-1"), (10, "0"), (20, "0"))),
    ("text_width_factor", "-", 9, 0, 0,
     entities((0, "TEXT"), (8, "0"), (10, "0"), (20, "0"), (40, "1"), FAULT, (41, "0.005"))),
    ("oblique_100", "-", 9, 0, 0,
     entities((0, "TEXT"), (8, "0"), (10, "0"), (20, "0"), (40, "1"), FAULT, (51, "100"))),
    ("polyline_negative_width", "-", 9, 0, 0, entities((0, "POLYLINE"), (8, "0"), FAULT, (40, "-1"))),
    ("acadver_ac12", "-", 9, 0, 0, header((9, "$ACADVER"), (1, "AC12"), FAULT, (0, "ENDSEC"))[:-1] + [(0, "EOF")]),
    ("layer_colour_0", "-", 9, 0, 0,
     section("TABLES", (0, "TABLE"), (2, "LAYER"), (0, "LAYER"), (2, "A"), (6, "CONTINUOUS"), FAULT, (62, "0"),
             (0, "ENDTAB")) + [(0, "EOF")]),
    # 10: a handle the file uses twice, with real handles.
    ("handle_twice", "handles", 10, 0, 0,
     entities((0, "POINT"), (5, "1A"), (8, "0"), (10, "0"), (20, "0"),
              (0, "POINT"), FAULT, (5, "1A"), (8, "0"), (10, "0"), (20, "0"))),
    # 11: required groups missing (kind, mask).
    ("circle_without_radius", "-", 11, 3, 0x31,
     entities((0, "CIRCLE"), (8, "0"), (10, "0"), (20, "0"), FAULT, (0, "POINT"), (8, "0"), (10, "0"), (20, "0"))),
    ("arc_without_end", "-", 11, 4, 0xF1,
     entities((0, "ARC"), (8, "0"), (10, "0"), (20, "0"), (40, "1"), (50, "0"), FAULT, (0, "POINT"), (8, "0"),
              (10, "0"), (20, "0"))),
    ("vertex_without_y", "-", 11, 40, 0x11,
     entities((0, "POLYLINE"), (8, "0"), (66, "1"), (0, "VERTEX"), (8, "0"), (10, "0"), FAULT, (0, "SEQEND"))),
    ("face_without_fourth", "-", 11, 11, 0x3F1,
     entities((0, "3DFACE"), (8, "0"), (10, "0"), (20, "0"), (11, "1"), (21, "0"), (12, "1"), (22, "1"),
              FAULT, (0, "POINT"), (8, "0"), (10, "0"), (20, "0"))),
    ("insert_without_name", "-", 11, 8, 0x31,
     entities((0, "INSERT"), (8, "0"), (10, "0"), (20, "0"), FAULT, (0, "POINT"), (8, "0"), (10, "0"), (20, "0"))),
    # 12: a layer's linetype that is not there.
    ("layer_without_linetype", "-", 12, 0, 0,
     section("TABLES", (0, "TABLE"), (2, "LAYER"), (0, "LAYER"), (2, "A"), (62, "1"), FAULT, (0, "ENDTAB"))
     + [(0, "EOF")]),
    ("layer_unknown_linetype", "-", 12, 0, 0,
     section("TABLES", (0, "TABLE"), (2, "LAYER"), (0, "LAYER"), (2, "A"), FAULT, (6, "NOPE"), (0, "ENDTAB"))
     + [(0, "EOF")]),
    # 13: a style's font when no default font is registered.
    ("style_without_font", "nofont", 13, 0, 0,
     section("TABLES", (0, "TABLE"), (2, "STYLE"), (0, "STYLE"), (2, "S"), FAULT, (3, "romans.shx"),
             (0, "ENDTAB")) + [(0, "EOF")]),
    # 14 and 1: a semantor that refuses a layer, with its own error or any other.
    ("semantor_error", "semantor14", 14, 0, 0, entities(*LINE[:1], FAULT, (8, "NEW"), *LINE[2:])),
    ("semantor_other", "semantor1", 1, 0, 0, entities(*LINE[:1], FAULT, (8, "NEW"), *LINE[2:])),
    # 15: later releases this reader does not know.
    ("acadver_ac1016", "-", 15, 0, 0, header((9, "$ACADVER"), (1, "AC1016"), FAULT, (0, "ENDSEC"))[:-1] + [(0, "EOF")]),
    ("acadver_ac1040", "-", 15, 0, 0, header((9, "$ACADVER"), (1, "AC1040"), FAULT, (0, "ENDSEC"))[:-1] + [(0, "EOF")]),
]


def render(groups):
    text, line, fault = [], 0, None
    for g in groups:
        if g is FAULT:
            fault = line + 2
            continue
        text.append(f"{g[0]:>3}\n{g[1]}\n")
        line += 2
    return "".join(text), fault


def main():
    out = os.path.join(HERE, "malformed")
    os.makedirs(out, exist_ok=True)
    rows = []
    for name, setup, code, kind, mask, groups in CASES:
        path = os.path.join(out, name + ".dxf")
        if groups is None:
            rows.append((name, setup, code, 0, kind, mask))
            continue
        if groups == "cut":
            text, _ = render(section("ENTITIES", *LINE))
            text = text[: text.index("ENDSEC") - 4]  # ends after the LINE's groups
            line = text.count("\n")
        elif groups == "emptycode":
            text, _ = render(entities(*LINE))
            cut = text.index(" 10\n")
            text = text[:cut] + "\n" + text[cut:]
            line = text[:cut].count("\n") + 1
        elif groups == "badcode":
            text, _ = render(entities(*LINE))
            cut = text.index(" 10\n")
            text = text[:cut] + "1x\n0\n" + text[cut:]
            line = text[:cut].count("\n") + 1
        elif groups == "binary":
            text, line = "AutoCAD Binary DXF\r\n\x1a\x00\x00\x00", 0
        else:
            text, line = render(groups)
            assert line is not None, name
        with open(path, "w", newline="", encoding="latin-1") as f:
            f.write(text)
        rows.append((name, setup, code, line, kind, mask))
    with open(os.path.join(HERE, "malformed.txt"), "w") as f:
        f.write("# name setup code line kind mask (written by make_malformed.py)\n")
        for r in rows:
            f.write(" ".join(str(x) for x in r) + "\n")


if __name__ == "__main__":
    main()
