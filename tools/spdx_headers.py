#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The licence line of every source file: `SPDX-License-Identifier: MIT`.

    tools/spdx_headers.py [SOURCE]          adds the line where it is missing
    tools/spdx_headers.py --check [SOURCE]  lists the files without it, exit 1 if any

Source files: C++ (.cpp .h .hpp .cc .c), Python (.py), shell scripts (.sh and
extensionless files starting with a shell shebang, such as .ci/run), CMake
(CMakeLists.txt, .cmake, .cmake.in). The line goes first, after a shebang
and a Python coding line when there are any, in the file's comment syntax.
The files are those git tracks when SOURCE is a git checkout, else every
file under SOURCE outside build folders. Test data (fixtures, corpora) are
not source files and are left alone whatever they hold; a source file that
came from elsewhere would be listed in THIRD_PARTY below and keep its own
licence line.
"""
import os
import re
import subprocess
import sys

TAG = "SPDX-License-Identifier:"
LINE = TAG + " MIT"
# Source files that came from elsewhere, with their own licence (none yet).
THIRD_PARTY = set()
CXX = (".cpp", ".h", ".hpp", ".cc", ".c")
HASH = (".py", ".sh", ".cmake", ".cmake.in")
SKIP_DIRS = {".git", "build", ".cache"}
# Folders of test data: inputs, not sources, even when they look like code.
DATA_DIRS = {"corpus", "regressions", "hostile"}


def comment_of(path, head):
    name = os.path.basename(path)
    if name.endswith(CXX):
        return "// "
    if name == "CMakeLists.txt" or name.endswith(HASH):
        return "# "
    if "." not in name and re.match(r"#!.*\b(ba)?sh\b|#!.*python", head):
        return "# "
    return None


def tracked(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, check=True).stdout
        files = [f for f in out.decode().split("\0") if f]
        if files:
            return files
    except (OSError, subprocess.CalledProcessError):
        pass
    files = []
    for d, dirs, names in os.walk(root):
        dirs[:] = [x for x in dirs if x not in SKIP_DIRS and not x.startswith("build")]
        files += [os.path.relpath(os.path.join(d, n), root) for n in names]
    return files


def sources(root):
    for rel in sorted(tracked(root)):
        parts = rel.split("/")
        if DATA_DIRS & set(parts[:-1]) or rel in THIRD_PARTY:
            continue
        path = os.path.join(root, rel)
        if not os.path.isfile(path) or os.path.islink(path):
            continue
        with open(path, "rb") as f:
            head = f.read(200).decode("utf-8", "replace")
        comment = comment_of(rel, head)
        if comment:
            yield rel, path, comment


HEADER = re.compile(r"^\s*(//|#)\s*" + re.escape(TAG))


def has_line(path):
    with open(path, "rb") as f:
        first = f.read(4096).decode("utf-8", "replace").splitlines()[:6]
    return any(HEADER.match(line) for line in first)


def add_line(path, comment):
    with open(path, "rb") as f:
        data = f.read()
    lines = data.splitlines(keepends=True)
    eol = b"\r\n" if lines and lines[0].endswith(b"\r\n") else b"\n"
    at = 0
    if lines and lines[0].startswith(b"#!"):
        at = 1
    if at < len(lines) and re.match(rb"#.*coding[:=]", lines[at]):
        at += 1
    if at and not lines[at - 1].endswith((b"\n", b"\r")):
        lines[at - 1] += eol
    lines.insert(at, (comment + LINE).encode() + eol)
    with open(path, "wb") as f:
        f.write(b"".join(lines))


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    root = rest[0] if rest else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    missing = [(rel, path, c) for rel, path, c in sources(root) if not has_line(path)]
    if check:
        for rel, _, _ in missing:
            print(f"{rel}: manca '{LINE}'")
        print(f"{len(missing)} file senza intestazione SPDX")
        return 1 if missing else 0
    for rel, path, comment in missing:
        add_line(path, comment)
    print(f"intestazione SPDX aggiunta a {len(missing)} file")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
