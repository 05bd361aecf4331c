#!/bin/sh
# The overview strip, run by hand: the time to its first complete picture
# on sparse files of 1 GiB and 1 TiB (bench_overview_fill), then key latency
# with zub on the 1 TiB file, the strip hidden and then shown from the first
# key on (bench/overview_keys.py). The files cost a few hundred MiB of disk
# while they exist.
set -eu
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j3 --target zub bench_overview_fill >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/zuboverview.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
echo "load: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
TMPDIR="$work" build/bench/bench/bench_overview_fill
truncate -s 1T "$work/sparse"
for at in 0 300000000000 700000000000; do
    head -c 1048576 /dev/urandom | dd of="$work/sparse" bs=1M seek="$((at / 1048576))" conv=notrunc status=none
done
python3 bench/overview_keys.py "$PWD/build/bench/zub" "$work/sparse" "${KEYS:-300}"
