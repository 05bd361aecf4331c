#!/bin/sh
# Datatype-text search and hit list benchmark, run by hand: a 1 GiB file of
# random bytes in the page cache with the value 305419896 planted as 4 bytes
# at a few offsets and an 8-byte pattern planted 2,000 times; the searches
# of a decimal column and of a record's number, and the hit list, beside
# GNU grep and memmem in one run (bench_text_search prints MB/s). The
# searches that make the text of every item run on the first 64 MiB.
# Builds the bench preset, makes the files in $TMPDIR (or /tmp) and removes
# them.
set -eu
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j4 --target bench_text_search >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/zubtext.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

head -c 1073741824 /dev/urandom >"$work/data1g"
python3 - "$work/data1g" <<'PY'
import random, sys
random.seed(1)
with open(sys.argv[1], "r+b") as f:
    for at in (1001, 5 * 2**20 + 3, 2**29 + 2, 2**30 - 4):
        f.seek(at); f.write(bytes.fromhex("78563412"))
    for _ in range(2000):
        f.seek(random.randrange(0, 2**30 - 8)); f.write(b"Hl#7q!Zp")
PY
head -c 67108864 "$work/data1g" >"$work/data64m"
cat "$work/data1g" "$work/data64m" >/dev/null
echo "load: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
build/bench/bench/bench_text_search "$work/data1g" "$work/data64m"
