#!/usr/bin/env python3
"""The pictures of the documentation: PNGs rendered from the SVGs the examples write.

    python3 docs/immagini.py SVG... [-o FOLDER]    renders each SVG to FOLDER/<name>.png

The pictures the pages show are listed in docs/immagini/immagini.json, one entry
per picture, by the name of the SVG an example writes (`esempio` for
esempio.svg): the PNG's width and height and the count of each element of the
SVG. docs/tests/run_examples.py runs the examples, renders their SVGs again and
compares them with these (--update-pictures writes them anew: to add a picture,
add its name to the JSON file with an empty entry, {}, and run the update).
Rendering: rsvg-convert (Debian librsvg2-bin) at a width of WIDTH pixels.
"""
import json
import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

WIDTH = 640          # pixels; the height follows the drawing's proportions
MANIFEST = os.path.join("docs", "immagini", "immagini.json")


def render(svg, png):
    """Renders svg to png with rsvg-convert; the text of its error, or None."""
    os.makedirs(os.path.dirname(os.path.abspath(png)), exist_ok=True)
    r = subprocess.run(["rsvg-convert", "--width", str(WIDTH), "--keep-aspect-ratio", "--background-color",
                        "white", "--output", png, svg], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return None if r.returncode == 0 else r.stdout.decode("utf-8", "replace")


def shrink(png):
    """Rewrites a committed picture with a palette of 32 colours (a few tens of
    kB), when Pillow is there; the size in pixels stays as rendered."""
    try:
        from PIL import Image
    except ImportError:
        return
    with Image.open(png) as im:
        q = im.convert("RGB").quantize(colors=32)
    q.save(png, optimize=True)


def png_size(path):
    """(width, height) from a PNG's IHDR chunk."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError("%s: non è un PNG" % path)
    return struct.unpack(">II", head[16:24])


def element_counts(svg):
    counts = {}
    for el in ET.parse(svg).iter():
        tag = re.sub(r"^\{.*\}", "", el.tag)
        counts[tag] = counts.get(tag, 0) + 1
    return dict(sorted(counts.items()))


def load_manifest(source):
    with open(os.path.join(source, MANIFEST), encoding="utf-8") as f:
        return json.load(f)


def committed(source):
    """The names of the pictures the documentation shows."""
    return sorted(load_manifest(source))


def check(source, svgs, work):
    """Renders every SVG of `svgs` (name -> path) and compares it with the committed picture."""
    manifest = load_manifest(source)
    failures = []
    for name, svg in sorted(svgs.items()):
        want = manifest.get(name, {})
        png = os.path.join(work, name + ".png")
        err = render(svg, png)
        if err:
            failures.append("%s.svg: rsvg-convert non riuscito: %s" % (name, err))
            continue
        mine = os.path.join(source, "docs", "immagini", name + ".png")
        if not os.path.isfile(mine):
            failures.append("docs/immagini/%s.png manca" % name)
            continue
        got, committed_size = png_size(png), png_size(mine)
        if got != committed_size or [want.get("width"), want.get("height")] != list(got):
            failures.append("%s.png: %dx%d, l'immagine nei documenti è %dx%d (immagini.json: %sx%s)" %
                            (name, got[0], got[1], committed_size[0], committed_size[1], want.get("width"),
                             want.get("height")))
        counts = element_counts(svg)
        if counts != want.get("elements"):
            failures.append("%s.svg: elementi %s, attesi %s" % (name, counts, want.get("elements")))
    # Every picture a page shows exists.
    for folder, _, files in os.walk(os.path.join(source, "docs")):
        for f in files:
            if f.endswith(".md"):
                failures += missing_pictures(os.path.join(folder, f), source)
    failures += missing_pictures(os.path.join(source, "README.md"), source)
    return failures


def missing_pictures(page, source):
    with open(page, encoding="utf-8") as f:
        text = f.read()
    out = []
    for target in re.findall(r"!\[[^\]]*\]\(([^)\s]+)\)", text):
        if not os.path.isfile(os.path.normpath(os.path.join(os.path.dirname(page), target))):
            out.append("%s: l'immagine %s non esiste" % (os.path.relpath(page, source), target))
    return out


def update(source, svgs, work):
    """Writes the committed pictures and the manifest anew from `svgs`."""
    manifest = load_manifest(source)
    for name, svg in sorted(svgs.items()):
        png = os.path.join(source, "docs", "immagini", name + ".png")
        err = render(svg, png)
        if err:
            raise SystemExit("%s.svg: rsvg-convert non riuscito: %s" % (name, err))
        shrink(png)
        w, h = png_size(png)
        manifest[name] = {"width": w, "height": h, "elements": element_counts(svg)}
        print("scritta docs/immagini/%s.png (%dx%d, %d byte)" % (name, w, h, os.path.getsize(png)))
    with open(os.path.join(source, MANIFEST), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1, sort_keys=True)
        f.write("\n")


def main():
    args = sys.argv[1:]
    out = "."
    if "-o" in args:
        i = args.index("-o")
        out = args[i + 1]
        del args[i:i + 2]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    for svg in args:
        png = os.path.join(out, os.path.splitext(os.path.basename(svg))[0] + ".png")
        err = render(svg, png)
        if err:
            print("%s: %s" % (svg, err), file=sys.stderr)
            return 1
        print("%s -> %s" % (svg, png))
    return 0


if __name__ == "__main__":
    sys.exit(main())
