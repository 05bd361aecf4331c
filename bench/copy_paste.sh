#!/bin/sh
# Copy, paste, undo and redo of 16 MiB and 256 MiB selections (time, rate
# and peak memory), for this tree and, given a revision, for that revision
# too: bench/copy_paste.sh [REV] [MIB...]. Builds the bench preset here; REV
# is exported with git archive into $TMPDIR (or /tmp), built there and
# removed afterwards. The programs take turns, three rounds, so that both
# meet the same load on the machine.
set -eu
cd "$(dirname "$0")/.."
jobs=${ZUB_BENCH_JOBS:-3}
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$jobs" --target bench_copy_paste >/dev/null
now=build/bench/bench/bench_copy_paste
rev=""
if [ $# -gt 0 ] && git rev-parse --verify -q "$1^{commit}" >/dev/null; then
    rev=$1
    shift
fi
if [ -z "$rev" ]; then
    "$now" "$@"
    exit 0
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/zubbench.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
git archive "$rev" | tar -x -C "$work"
cmake -S "$work" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUB_TESTS=OFF -DZUB_BENCH=ON >/dev/null
cmake --build "$work/build" -j"$jobs" --target bench_copy_paste >/dev/null
before="$work/build/bench/bench_copy_paste"
for round in 1 2 3; do
    echo "== round $round: $rev"
    "$before" "$@"
    echo "== round $round: this tree"
    "$now" "$@"
done
