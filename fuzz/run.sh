#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A fuzzing campaign that keeps what it finds.
#
#   fuzz/run.sh [SECONDS] [TARGET...]
#
# Builds the fuzz preset (clang libFuzzer), then runs each target (all of
# fuzz/CMakeLists.txt when none is named; "egn" and "egn_fuzz" both name the
# same one) for SECONDS (default 300), one target after the other, with its
# dictionary and its corpus. New inputs that add coverage are merged into
# fuzz/corpus/<name>/ (minimised with -merge=1); every crash, timeout, leak or
# out-of-memory input is copied into fuzz/regressions/<name>/, which the test
# command replays. Each target runs with -rss_limit_mb and -timeout, so an
# input that allocates gigabytes or loops is a finding.
#
# Per target, the executions, the coverage and the corpus size before and after
# are appended to fuzz/campaign.log, with the command that reproduces each
# finding. Environment: FUZZ_RSS_MB (default 2048), FUZZ_TIMEOUT (seconds per
# input, default 10), FUZZ_NICE (default 19), FUZZ_NO_BUILD=1 to skip the build.
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2

seconds=${1:-300}
if [ $# -gt 0 ]; then shift; fi
case $seconds in
    '' | *[!0-9]*) echo "uso: fuzz/run.sh [SECONDI] [BERSAGLIO...]" >&2; exit 2 ;;
esac
rss_mb=${FUZZ_RSS_MB:-2048}
timeout_s=${FUZZ_TIMEOUT:-10}
nice_level=${FUZZ_NICE:-19}
log=$root/fuzz/campaign.log
bin=$root/build/fuzz/bin
work=$root/build/fuzz/campaign

all_targets() {
    sed -n 's/^rilievo_fuzz_target(\([A-Za-z0-9_]*\) .*/\1/p' fuzz/CMakeLists.txt
}

targets=()
if [ $# -eq 0 ]; then
    mapfile -t targets < <(all_targets)
else
    for t in "$@"; do
        t=${t%_fuzz}_fuzz
        if ! all_targets | grep -qx "$t"; then
            echo "bersaglio sconosciuto: $t" >&2
            exit 2
        fi
        targets+=("$t")
    done
fi

if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
    # The build is ordinary work; only the campaign itself gives way to everything.
    nice -n 10 cmake --preset fuzz >/dev/null || exit 1
    nice -n 10 cmake --build --preset fuzz --target "${targets[@]}" || exit 1
fi

# The corpus folder a target was declared with: egn_fuzz -> egn.
corpus_name() {
    sed -n "s|^rilievo_fuzz_target($1 .*/corpus/\([A-Za-z0-9_]*\)).*|\1|p" fuzz/CMakeLists.txt
}

# Its dictionary, when it has one: fuzz/<name>.dict or fuzz/<target>.dict.
dictionary() {
    local f
    for f in "$root/fuzz/$2.dict" "$root/fuzz/$1.dict"; do
        if [ -f "$f" ]; then echo "$f"; return; fi
    done
}

count_files() { find "$1" -type f 2>/dev/null | wc -l; }
count_bytes() { du -sb "$1" 2>/dev/null | cut -f1; }

# Coverage (edges) of a corpus: libFuzzer reports it when it has read every input.
coverage() {
    local exe=$1 dir=$2
    nice -n "$nice_level" "$exe" -runs=0 -rss_limit_mb="$rss_mb" -timeout="$timeout_s" "$dir" 2>&1 |
        sed -n 's/.*INITED cov: \([0-9]*\).*/\1/p' | tail -n 1
}

{
    echo "# campaign $(date -u +%Y-%m-%dT%H:%M:%SZ) commit $(git rev-parse --short HEAD 2>/dev/null)" \
         "seconds=$seconds rss_limit_mb=$rss_mb timeout=$timeout_s one target at a time"
    printf '# %-22s %12s %9s %9s %11s %11s %8s\n' target executions cov_before cov_after \
        files_before files_after findings
} >>"$log"

status=0
for target in "${targets[@]}"; do
    name=$(corpus_name "$target")
    exe=$bin/$target
    corpus=fuzz/corpus/$name
    regressions=fuzz/regressions/$name
    dict=$(dictionary "$target" "$name")
    out=$work/$name
    if [ ! -x "$exe" ]; then
        echo "manca il programma $exe" >&2
        status=1
        continue
    fi
    rm -rf "$out"
    mkdir -p "$out/new" "$out/artifacts" "$corpus"

    files_before=$(count_files "$corpus")
    cov_before=$(coverage "$exe" "$corpus")

    # Fork mode with one job: a crash does not end the run, every finding is kept.
    args=(-max_total_time="$seconds" -rss_limit_mb="$rss_mb" -timeout="$timeout_s"
          -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1
          -artifact_prefix="$out/artifacts/" -print_final_stats=1)
    if [ -n "$dict" ]; then args+=(-dict="$dict"); fi
    echo "== $target ($seconds s, corpus $corpus${dict:+, dizionario $dict})"
    (cd "$out" && nice -n "$nice_level" "$exe" "${args[@]}" "$out/new" "$root/$corpus") >"$out/fuzz.txt" 2>&1
    executions=$(grep -Eo '^#[0-9]+' "$out/fuzz.txt" | tail -n 1 | tr -d '#')
    runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\)/\1/p' "$out/fuzz.txt" | tail -n 1)
    if [ -n "$runs" ]; then executions=$runs; fi

    # Keep only what adds coverage to the committed corpus.
    nice -n "$nice_level" "$exe" -merge=1 -rss_limit_mb="$rss_mb" -timeout="$timeout_s" \
        -artifact_prefix="$out/artifacts/" "$root/$corpus" "$out/new" >"$out/merge.txt" 2>&1

    findings=0
    for a in "$out"/artifacts/*; do
        [ -f "$a" ] || continue
        base=$(basename "$a")
        case $base in
            crash-*) kind=crash ;;
            timeout-*) kind=hang ;;
            leak-*) kind=leak ;;
            oom-*) kind=oom ;;
            *) continue ;;
        esac
        mkdir -p "$regressions"
        sum=$(sha1sum "$a" | cut -c1-12)
        keep=$regressions/fuzz-$sum-$kind
        cp "$a" "$keep"
        findings=$((findings + 1))
        echo "#   $kind: $keep -- riprodurre con: build/fuzz/bin/$target -rss_limit_mb=$rss_mb -timeout=$timeout_s $keep" >>"$log"
        status=1
    done

    files_after=$(count_files "$corpus")
    cov_after=$(coverage "$exe" "$corpus")
    printf '  %-22s %12s %9s %9s %11s %11s %8s\n' "$target" "${executions:-?}" "${cov_before:-?}" \
        "${cov_after:-?}" "$files_before" "$files_after" "$findings" >>"$log"
    echo "   esecuzioni ${executions:-?}, copertura ${cov_before:-?} -> ${cov_after:-?}," \
         "corpus $files_before -> $files_after file ($(count_bytes "$corpus") byte), reperti $findings"
done
exit $status
