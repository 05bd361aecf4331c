#!/bin/sh
# Start-up benchmark, run by hand: the time to the first screen and the peak
# memory after it, for zub and four other terminal hex editors (installed
# here when missing) on sparse files of 1 MiB, 1 GiB, 16 GiB and 1 TiB (the
# file system must take sparse files that large). RUNS starts of each (5
# unless given); the median time and the largest peak are printed. The two
# floor rows are a curses program that only draws one page (bench/floor),
# linked as zub is and against the shared libraries: what no editor on this
# machine can start below.
set -eu
cd "$(dirname "$0")/.."
. bench/peers.sh
install_peers
cmake --preset bench >/dev/null
cmake --build --preset bench --target zub startup_floor startup_floor_shared >/dev/null
work=$(python3 -c 'import tempfile; print(tempfile.mkdtemp(prefix="zubstart-"))')
trap 'rm -rf "$work"' EXIT INT TERM
for size in 1M 1G 16G 1T; do
    truncate -s "$size" "$work/$size"
done
# BEFORE=path/to/zub adds a row for another build, to compare with.
before=""
[ -n "${BEFORE:-}" ] && before="zub-before=$BEFORE"
python3 bench/startup_memory.py "${RUNS:-5}" "$work/1M" "$work/1G" "$work/16G" "$work/1T" -- $before \
    "zub=$PWD/build/bench/zub" "hexedit=hexedit" "tweak=tweak" "hexcurse=hexcurse" "vbindiff=vbindiff" \
    "floor=$PWD/build/bench/bench/startup_floor" "floor-so=$PWD/build/bench/bench/startup_floor_shared"
