#!/bin/sh
# Store benchmarks, run by hand: opening huge sparse files, block scans of a
# 1 GiB cached file against pread, and saving one byte of a 16 GiB file.
# Builds the bench preset, makes the files in $TMPDIR (or /tmp) and removes
# them afterwards.
set -eu
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j8 --target bench_store_open bench_store_scan bench_store_save >/dev/null
bin=build/bench/bench
work=$(mktemp -d "${TMPDIR:-/tmp}/zubbench.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

truncate -s 16G "$work/sparse16g"
truncate -s 1T "$work/sparse1t"
echo "== open"
"$bin/bench_store_open" "$work/sparse16g"
"$bin/bench_store_open" "$work/sparse1t"

echo "== scan (1 GiB, page cache)"
head -c 1073741824 /dev/urandom >"$work/data1g"
"$bin/bench_store_scan" "$work/data1g" 2048 4096 65536

echo "== save one byte (16 GiB sparse)"
"$bin/bench_store_save" "$work/sparse16g"
