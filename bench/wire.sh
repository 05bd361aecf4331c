#!/bin/sh
# Wire benchmark, run by hand: bytes and latency per key, one key at a time
# and streamed, for zub and four other terminal hex editors on a 100 MiB
# file (installed here when missing). COUNT keys of each kind (200 unless
# given), a fifth as many jumps.
# ZUB_ARGS adds options to zub's command line: ZUB_ARGS='-e toggleinspector'
# measures zub with the value inspector shown.
set -eu
cd "$(dirname "$0")/.."
. bench/peers.sh
install_peers
cmake --preset bench >/dev/null
cmake --build --preset bench --target zub >/dev/null
work=$(python3 -c 'import tempfile; print(tempfile.mkdtemp(prefix="zubwire-"))')
trap 'rm -rf "$work"' EXIT INT TERM
head -c 104857600 /dev/urandom >"$work/data"
python3 bench/wire_keys.py "$work/data" "${COUNT:-200}" "zub=$PWD/build/bench/zub${ZUB_ARGS:+ $ZUB_ARGS}" \
    "hexedit=hexedit" "tweak=tweak" "hexcurse=hexcurse" "vbindiff=vbindiff"
