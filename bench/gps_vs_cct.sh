#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-program comparison: `rilievo gps transform` of a book of N points
# (load, convert to EPSG:3003, save, CSV) against PROJ's cct converting the
# same points as text with the same explicit pipeline.
# Usage: bench/gps_vs_cct.sh [N] (default 1000000), after building the default preset.
set -euo pipefail
n=${1:-1000000}
root=$(cd "$(dirname "$0")/.." && pwd)
rilievo=$root/build/default/bin/rilievo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export RILIEVO_INI=$work/rilievo.ini
python3 - "$n" "$work" <<'PY'
import sys
n, work = int(sys.argv[1]), sys.argv[2]
with open(f"{work}/punti.csv", "w") as csv, open(f"{work}/punti.txt", "w") as txt:
    for i in range(n):
        lat, lon, h = 41.0 + (i % 1000) * 0.005, 7.0 + (i // 1000) * 0.006, 100.0 + i % 500
        csv.write(f"{i},{lat:.9f},{lon:.9f},{h:.3f},1.8\n")
        txt.write(f"{lon:.9f} {lat:.9f} {h - 1.8:.3f}\n")
PY
"$rilievo" gps import "$work/punti.csv" -o "$work/libro.gps" >/dev/null
pipeline="+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=cart +ellps=WGS84
 +step +inv +proj=helmert +x=-104.1 +y=-49.1 +z=-9.9 +rx=0.971 +ry=-2.917 +rz=0.714 +s=-11.68
 +convention=position_vector +step +inv +proj=cart +ellps=intl
 +step +proj=tmerc +lat_0=0 +lon_0=9 +k=0.9996 +x_0=1500000 +y_0=0 +ellps=intl"
echo "rilievo gps transform ($n points):"
/usr/bin/time -f "  %e s elapsed, %U s user, %S s system" "$rilievo" gps transform "$work/libro.gps" --to EPSG:3003 --csv "$work/out.csv" >/dev/null
echo "cct, same points and pipeline:"
/usr/bin/time -f "  %e s elapsed, %U s user, %S s system" cct -d 4 $pipeline "$work/punti.txt" >"$work/cct.txt"
