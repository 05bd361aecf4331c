#!/bin/sh
# Menu benchmark, run by hand: the bytes zub sends to the terminal to open
# and close each menu of the bar over a page of data, against one full
# repaint (Ctrl-L), on an 80x24 pseudo-terminal (bench/menu_bytes.py).
set -eu
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench --target zub >/dev/null
work=$(python3 -c 'import tempfile; print(tempfile.mkdtemp(prefix="zubmenus-"))')
trap 'rm -rf "$work"' EXIT INT TERM
head -c 1048576 /dev/urandom >"$work/data"
python3 bench/menu_bytes.py "$PWD/build/bench/zub" "$work/data" "${ROUNDS:-3}"
