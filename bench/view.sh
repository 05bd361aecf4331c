#!/bin/sh
# View benchmark, run by hand: 10,000 cursor-right keys and 10,000 page-down
# keys on a 100 MiB file through a pseudo-terminal, for zub and for two other
# terminal hex editors fed the same key streams (installed here when missing).
# Prints keys per second, terminal bytes per key and zub's ratio to the
# fastest of the others.
set -eu
cd "$(dirname "$0")/.."
if ! command -v hexedit >/dev/null || ! command -v tweak >/dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update >/dev/null
    $sudo apt-get install -y hexedit tweak >/dev/null
fi
cmake --preset bench >/dev/null
cmake --build --preset bench --target zub >/dev/null
work=$(python3 -c 'import tempfile; print(tempfile.mkdtemp(prefix="zubview-"))')
trap 'rm -rf "$work"' EXIT INT TERM
head -c 104857600 /dev/urandom >"$work/data"
python3 bench/view_keys.py "$work/data" "${KEYS:-10000}" \
    "zub=$PWD/build/bench/zub" "hexedit=hexedit" "tweak=tweak"
