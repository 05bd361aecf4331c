#!/bin/sh
# Composed-column benchmark, run by hand: page down with six columns, one a
# repeated record, against the plain hex and text layout, and typing digits
# into a decimal column against the hex column, on a 16 MiB file through a
# pseudo-terminal (bench/record_keys.py). Prints keys per second, terminal
# bytes per key and the ratios.
set -eu
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench --target zub >/dev/null
work=$(python3 -c 'import tempfile; print(tempfile.mkdtemp(prefix="zubrecords-"))')
trap 'rm -rf "$work"' EXIT INT TERM
head -c 16777216 /dev/urandom >"$work/data"
python3 bench/record_keys.py "$PWD/build/bench/zub" "$work/data" "${KEYS:-5000}"
