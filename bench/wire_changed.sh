#!/bin/sh
# Wire benchmark of the changed-byte marks, run by hand: terminal bytes per
# cursor key with no byte, every other byte and every byte of the screen
# changed, on a 100 MiB file. COUNT keys (200 unless given).
set -eu
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench --target zub >/dev/null
work=$(python3 -c 'import tempfile; print(tempfile.mkdtemp(prefix="zubwire-"))')
trap 'rm -rf "$work"' EXIT INT TERM
head -c 104857600 /dev/urandom >"$work/data"
python3 bench/wire_changed.py "$work/data" "${COUNT:-200}" "$PWD/build/bench/zub"
