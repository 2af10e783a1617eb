#!/usr/bin/env bash
# Start-up time and peak memory of kestrova against the bare Qt program startup_bare, which
# shows the same main window and nothing else. Both are started in turns under a virtual X
# server and watched from outside by startup_probe (time until the main window is mapped and
# fully painted, peak resident memory at that moment); the medians and their ratio are printed.
#
#   bench/startup/measure.sh [build directory] [rounds]     (defaults: build/release, 21)
#
# Build first:  cmake --preset release && cmake --build --preset release
set -euo pipefail

build=$(realpath "${1:-build/release}")
rounds=${2:-21}
program=$build/src/app/kestrova
bare=$build/bench/startup/startup_bare
probe=$build/bench/startup/startup_probe
for binary in "$program" "$bare" "$probe"; do
  if [ ! -x "$binary" ]; then
    echo "missing $binary: build the release preset first" >&2
    exit 1
  fi
done

if [ -z "${KESTROVA_MEASURE_INSIDE_XVFB:-}" ]; then
  export KESTROVA_MEASURE_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$build" "$rounds"
fi

# The programs run as a user starts them: in a directory of their own (kestrova keeps its
# settings file there), on the X server's default platform.
unset QT_QPA_PLATFORM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# One start of each that is not counted: the settings file exists from then on, and the
# libraries are in the page cache.
"$probe" "$program" >/dev/null
"$probe" "$bare" >/dev/null

: >"$work/kestrova.txt"
: >"$work/bare.txt"
for ((i = 0; i < rounds; i++)); do
  "$probe" "$program" >>"$work/kestrova.txt"
  "$probe" "$bare" >>"$work/bare.txt"
done

median() { # column of file
  sort -g -k"$1","$1" "$2" | awk -v c="$1" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
kestrova_ms=$(median 1 "$work/kestrova.txt")
bare_ms=$(median 1 "$work/bare.txt")
kestrova_kib=$(median 2 "$work/kestrova.txt")
bare_kib=$(median 2 "$work/bare.txt")

echo "start-up until the main window is painted, median of $rounds starts each"
printf '%-14s %10s %16s\n' "" "time (ms)" "peak RSS (MiB)"
awk -v k="$kestrova_ms" -v b="$bare_ms" -v km="$kestrova_kib" -v bm="$bare_kib" 'BEGIN {
  printf "%-14s %10.1f %16.2f\n", "kestrova", k, km / 1024
  printf "%-14s %10.1f %16.2f\n", "startup_bare", b, bm / 1024
  printf "%-14s %10.3f %+16.2f   (goal: at most 1.15 and +3.00 MiB)\n", "kestrova/bare", k / b, (km - bm) / 1024
}'
