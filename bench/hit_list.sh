#!/bin/sh
# Hit list key latency, run by hand: zub on a 64 GiB sparse file (it costs a
# few KiB of disk and reads as zeros, with an 8-byte pattern planted at a few
# offsets), 300 cursor keys with the editor idle and 300 while a hit list
# searches the file (bench/hit_list_keys.py prints the latencies). The hit
# list's rate on a file of random bytes is in bench/text_search.sh.
set -eu
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j4 --target zub >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/zublist.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
truncate -s 64G "$work/sparse"
for at in 1000 17179869184 68719476000; do
    printf 'Hl#7q!Zp' | dd of="$work/sparse" bs=1 seek="$at" conv=notrunc status=none
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
python3 bench/hit_list_keys.py "$PWD/build/bench/zub" "$work/sparse" 'Hl#7q!Zp' "${KEYS:-300}"
