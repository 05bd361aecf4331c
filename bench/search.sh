#!/bin/sh
# Search benchmarks, run by hand: a 1 GiB file of random bytes in the page
# cache with an 8-byte pattern planted three times; every engine against GNU
# grep and memmem over mmap in one run (bench_search prints GB/s).
# Builds the bench preset, makes the file in $TMPDIR (or /tmp) and removes it.
set -eu
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j8 --target bench_search >/dev/null
bin=build/bench/bench
work=$(mktemp -d "${TMPDIR:-/tmp}/zubsearch.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

present='Xy9$Wv3!'
head -c 1073741824 /dev/urandom >"$work/data1g"
for at in 1000 536870911 1073741000; do
    printf '%s' "$present" | dd of="$work/data1g" bs=1 seek="$at" conv=notrunc status=none
done
cat "$work/data1g" >/dev/null
"$bin/bench_search" "$work/data1g" "$present"
