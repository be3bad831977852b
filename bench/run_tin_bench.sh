#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process timings of the terrain model beside CGAL, on the seeded sets:
# a million random points in a 4 km square and a 1000 x 1000 grid at 4 m, at
# national-grid offsets. Medians of paired runs (ours, then CGAL's), in CPU seconds.
#   bench/run_tin_bench.sh [BUILD_DIR] [RUNS]      (default build/default, 5)
set -euo pipefail
build=${1:-build/default}
runs=${2:-5}
bin=$build/bin
work=$build/tin_bench_data
mkdir -p "$work"
[ -f "$work/random.xyz" ] || "$bin/tin_gen" random 1000000 "$work/random.xyz"
[ -f "$work/grid.xyz" ] || "$bin/tin_gen" grid 1000 "$work/grid.xyz"
[ -f "$work/breaklines.txt" ] || "$bin/tin_gen" breaklines 10000 "$work/breaklines.txt"

# CPU seconds (user + system) of one run: on a shared machine the wall clock
# measures the neighbours as much as the program.
secs() { /usr/bin/time -f '%U %S' "$@" 2>&1 >/dev/null | tail -1 | awk '{print $1 + $2}'; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

for set in random grid; do
  echo "== $set: $("$bin/tin_driver" "$work/$set.xyz")"
  [ -x "$bin/cgal_tin" ] && echo "   CGAL: $("$bin/cgal_tin" "$work/$set.xyz")"
  ours=(); peer=()
  for _ in $(seq "$runs"); do
    ours+=("$(secs "$bin/tin_driver" "$work/$set.xyz")")
    [ -x "$bin/cgal_tin" ] && peer+=("$(secs "$bin/cgal_tin" "$work/$set.xyz")")
  done
  o=$(printf '%s\n' "${ours[@]}" | median)
  if [ "${#peer[@]}" -gt 0 ]; then
    p=$(printf '%s\n' "${peer[@]}" | median)
    echo "   tin_driver ${o}s  cgal_tin ${p}s  ratio $(echo "scale=2; $o / $p" | bc)"
  else
    echo "   tin_driver ${o}s"
  fi
done
echo "== random + 10^4 breakline segments: $("$bin/tin_driver" "$work/random.xyz" "$work/breaklines.txt")"
b=()
for _ in $(seq "$runs"); do b+=("$(secs "$bin/tin_driver" "$work/random.xyz" "$work/breaklines.txt")"); done
echo "   tin_driver with breaklines $(printf '%s\n' "${b[@]}" | median)s"
echo "== contours at 0.5 m: $("$bin/contour_driver" "$work/random.xyz" 0.5)"
c=()
for _ in $(seq "$runs"); do c+=("$(secs "$bin/contour_driver" "$work/random.xyz" 0.5)"); done
echo "   contour_driver $(printf '%s\n' "${c[@]}" | median)s"
