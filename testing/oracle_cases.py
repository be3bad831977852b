#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Rebuilds a committed case file with its oracle script and compares.

Usage: oracle_cases.py SCRIPT CASEFILE
Runs SCRIPT (with Debian's /usr/bin/python3, where PROJ's and numpy's Python
modules live) into a scratch folder and checks that it makes CASEFILE byte for
byte: the expected values in the repository are what the oracles give here.
Exit 77 (skipped) when the oracles are not installed.
"""
import filecmp
import os
import subprocess
import sys
import tempfile

script, cases = sys.argv[1:3]
py = "/usr/bin/python3"
probe = subprocess.run([py, "-c", "import pyproj, numpy"], capture_output=True)
if probe.returncode != 0:
    print("oracles not installed (python3-pyproj, python3-numpy): skipped")
    # CI installs the oracle: there a missing module is a failure, not a skip.
    sys.exit(1 if os.environ.get("CI") == "true" else 77)
with tempfile.TemporaryDirectory() as tmp:
    r = subprocess.run([py, script, tmp], capture_output=True, text=True)
    if r.returncode != 0:
        print(r.stdout + r.stderr)
        sys.exit(1)
    made = os.path.join(tmp, os.path.basename(cases))
    if not filecmp.cmp(made, cases, shallow=False):
        print(f"{cases} differs from what {os.path.basename(script)} makes now")
        subprocess.run(["diff", made, cases])
        sys.exit(1)
print(r.stdout.strip())
print(f"{os.path.basename(cases)}: as the oracles make it")
