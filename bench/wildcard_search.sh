#!/bin/sh
# Wildcard hex search benchmark, run by hand: a file of random bytes (512 MiB
# unless ZUB_BENCH_MIB says otherwise) in the page cache with an 8-byte
# pattern planted three times; the wildcard search beside the exact byte
# search and memmem in one run (bench_wildcard_search prints GB/s).
# Builds the bench preset, makes the file in $TMPDIR (or /tmp) and removes it.
set -eu
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j4 --target bench_wildcard_search >/dev/null
bin=build/bench/bench
work=$(mktemp -d "${TMPDIR:-/tmp}/zubwildcard.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

mib=${ZUB_BENCH_MIB:-512}
bytes=$((mib * 1048576))
present='Xy9$Wv3!'
head -c "$bytes" /dev/urandom >"$work/data"
for at in 1000 $((bytes / 2 - 1)) $((bytes - 1000)); do
    printf '%s' "$present" | dd of="$work/data" bs=1 seek="$at" conv=notrunc status=none
done
cat "$work/data" >/dev/null
"$bin/bench_wildcard_search" "$work/data" "$present"
