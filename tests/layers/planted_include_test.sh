#!/bin/sh
# The layer check refuses an include that goes up: on the planted tree it
# names the file, the line and the direction, and exits with 1.
out=$(python3 "$1/scripts/check-layers" --root "$1/tests/layers/planted")
status=$?
echo "$out"
[ "$status" -eq 1 ] && echo "$out" | grep -q '^src/low/base.h:3: low includes high/top.h (high, up)$'
