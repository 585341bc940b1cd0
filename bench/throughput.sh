#!/bin/sh
# Batch throughput of `vardo run`, measured as whole processes with
# /usr/bin/time (CPU time: user + system, the median of REPS runs):
#
#   1. `vardo run -j 1` over 200 generated projects, against `cp -r` of the
#      folder the run leaves (the projects and all their outputs): the cost of
#      the analysis over the cost of writing its files;
#   2. `vardo run -j 2` against `vardo run -j 1` over 1,000 generated projects:
#      the rate of two threads over one, in wall time (needs two idle cores).
#
# Usage: bench/throughput.sh [VARDO] [REPS]
#   VARDO  the program (default build/bin/vardo), REPS runs per figure (default 5)
# The projects and outputs go under ${TMPDIR:-/tmp}; TMPDIR=/dev/shm keeps the
# disk's flush of replaced output files out of the figures.
set -eu
VARDO=${1:-build/bin/vardo}
REPS=${2:-5}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vardo-throughput.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

# Prints "user+system wall" of one command, in seconds.
measure() {
  /usr/bin/time -f "%U %S %e" -o "$WORK/time" "$@" >/dev/null 2>&1 || true
  # The last line: time puts "Command exited with non-zero status N" before it.
  tail -n 1 "$WORK/time" | awk '{ printf "%.3f %.3f\n", $1 + $2, $3 }'
}

# Prints the median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

"$VARDO" generate 200 "$WORK/p200" --seed 3 >/dev/null
"$VARDO" run -j 1 "$WORK"/p200/*.vrd >/dev/null 2>&1 || true   # leave the outputs in place
for i in $(seq "$REPS"); do
  measure "$VARDO" run -j 1 "$WORK"/p200/*.vrd | cut -d' ' -f1 >>"$WORK/run"
  rm -rf "$WORK/copy"
  measure cp -r "$WORK/p200" "$WORK/copy" | cut -d' ' -f1 >>"$WORK/cp"
done
run=$(median <"$WORK/run")
cp=$(median <"$WORK/cp")
echo "200 projects: vardo run -j 1 ${run} s CPU; cp -r of the folder ${cp} s CPU; ratio $(awk "BEGIN { printf \"%.1f\", $run / $cp }")"

"$VARDO" generate 1000 "$WORK/p1000" --seed 3 >/dev/null
for i in $(seq "$REPS"); do
  measure "$VARDO" run -j 1 "$WORK"/p1000/*.vrd | cut -d' ' -f2 >>"$WORK/j1"
  measure "$VARDO" run -j 2 "$WORK"/p1000/*.vrd | cut -d' ' -f2 >>"$WORK/j2"
done
j1=$(median <"$WORK/j1")
j2=$(median <"$WORK/j2")
echo "1000 projects: -j 1 ${j1} s wall; -j 2 ${j2} s wall; rate of -j 2 over -j 1 $(awk "BEGIN { printf \"%.2f\", $j1 / $j2 }")"
