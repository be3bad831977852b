#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the relative links of the project's Markdown pages.

Every link [text](target) and image ![alt](target) in README.md and in every
docs/**/*.md must name a file or folder that exists, relative to the page; a
link with an anchor (page.md#section, or #section within the page) must name
a heading of that page, by the anchors the forges make (lower case, the
punctuation dropped, blanks as "-", "-1", "-2" ... for repeated headings).
Links with a scheme (https:, mailto:) are not followed; links inside fenced
code blocks and inline code are not links.

Run: python3 docs/tests/check_links.py [SOURCE_DIR]   (standard library only)
Exit status 0 when every link holds, 1 with one line per broken link.
"""
import os
import re
import sys

LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
FENCE = re.compile(r"^\s*(```|~~~)")
HEADING = re.compile(r"^\s{0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")


def prose_lines(text):
    """The lines outside fenced code blocks, with their numbers."""
    fence = None
    for n, line in enumerate(text.splitlines(), 1):
        m = FENCE.match(line)
        if m:
            if fence is None:
                fence = m.group(1)
            elif m.group(1) == fence:
                fence = None
            continue
        if fence is None:
            yield n, line


def without_code(line):
    """The line with its inline code spans blanked."""
    return re.sub(r"(`+)(?:(?!\1).)*?\1", lambda m: " " * len(m.group(0)), line)


def slug(heading):
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)   # links: their text
    text = re.sub(r"<[^>]+>", "", text).replace("`", "")
    text = text.strip().lower()
    text = "".join(c for c in text if c.isalnum() or c in " -_")
    return text.replace(" ", "-")


def anchors(path, cache={}):
    if path not in cache:
        seen = {}
        found = set()
        with open(path, encoding="utf-8") as f:
            for _, line in prose_lines(f.read()):
                m = HEADING.match(line)
                if not m:
                    continue
                s = slug(m.group(2))
                k = seen.get(s, 0)
                seen[s] = k + 1
                found.add(s if k == 0 else "%s-%d" % (s, k))
        cache[path] = found
    return cache[path]


def pages(root):
    out = [os.path.join(root, "README.md")]
    docs = os.path.join(root, "docs")
    for folder, dirs, files in os.walk(docs):
        dirs.sort()
        out += [os.path.join(folder, f) for f in sorted(files) if f.endswith(".md")]
    return [p for p in out if os.path.isfile(p)]


def check(root):
    broken = []
    count = 0
    for page in pages(root):
        with open(page, encoding="utf-8") as f:
            text = f.read()
        for n, line in prose_lines(text):
            for m in LINK.finditer(without_code(line)):
                target = m.group(1)
                if SCHEME.match(target):
                    continue
                count += 1
                name, _, anchor = target.partition("#")
                dest = page if not name else os.path.normpath(os.path.join(os.path.dirname(page), name))
                where = "%s:%d: %s" % (os.path.relpath(page, root), n, target)
                if not os.path.exists(dest):
                    broken.append(where + " (file mancante)")
                elif anchor and dest.endswith(".md") and os.path.isfile(dest):
                    if anchor.lower() not in anchors(dest):
                        broken.append(where + " (ancora mancante)")
    return count, broken


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    count, broken = check(root)
    for b in broken:
        print(b)
    print("collegamenti controllati: %d, rotti: %d" % (count, len(broken)))
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
