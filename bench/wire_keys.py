#!/usr/bin/env python3
"""Bytes on the wire and latency per key, one key at a time, beside other
terminal hex editors.

Every editor runs on its own pseudo-terminal (80x24, TERM=xterm-256color,
as bench/view_keys.py starts them) on the same file. Each key is written
only after the answer to the one before is complete (the output quiet for
QUIET seconds): what a person typing over a slow link gets for each key.
Printed per editor and kind of key: bytes per key and the latency (from
the key written to the last byte of its answer), median and 90th
percentile. The kinds: cursor-right, page-down, typed hex digits and a jump
with the position dialog (the dialog opened, a position typed, Enter; the
bytes of all of it, the latency from Enter). Then the streamed figures of
bench/view_keys.py for the same editors.

usage: wire_keys.py FILE COUNT NAME=COMMAND... (COMMAND gets FILE appended)
"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import view_keys  # noqa: E402

QUIET = 0.04
JUMPS = (0x300000, 0x500000)


def jump_keys(name, position):
    """The keys of one jump as a list of writes; the last one is Enter."""
    if name.startswith("zub"):
        return [b"\x10", str(position).encode(), b"\r"]
    if name == "tweak":
        return [b"\x18g", str(position).encode(), b"\r"]
    if name == "vbindiff":
        return [b"g", f"{position:x}".encode(), b"\r"]
    # hexedit and hexcurse: Ctrl-G and a hexadecimal position.
    return [b"\x07", f"{position:x}".encode(), b"\r"]


def answer(master, key):
    """Writes key; returns the bytes of the answer and its latency."""
    start = time.monotonic()
    os.write(master, key)
    data, last = view_keys.drain(master, QUIET)
    return len(data), (last - start if data else 0.0)


def measure(name, argv, path, kind, count):
    home = view_keys.tempfile.mkdtemp(prefix="zubwire-")
    pid, master, slave = view_keys.spawn(argv + [path], home)
    startup, _ = view_keys.drain(master, 1.0)
    app = b"\x1b[?1h" in startup
    view_keys.prepare(name, "hex" if kind == "hex" else kind, app, master)
    sizes, latencies = [], []
    for i in range(count):
        if kind == "jump":
            total = 0
            for key in jump_keys(name, JUMPS[i % 2]):
                n, latency = answer(master, key)
                total += n
            sizes.append(total)
            latencies.append(latency)
            continue
        if kind == "hex":
            key = bytes([view_keys.HEX_DIGITS[i % 16]])
        else:
            key = view_keys.stream_of(kind, app, 1)
        n, latency = answer(master, key)
        sizes.append(n)
        latencies.append(latency)
    view_keys.stop(pid)
    os.close(master)
    os.close(slave)
    latencies.sort()
    return (sum(sizes) / count, statistics.median(latencies) * 1000,
            latencies[int(0.9 * (len(latencies) - 1))] * 1000)


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    path, count = sys.argv[1], int(sys.argv[2])
    editors = [a.split("=", 1) for a in sys.argv[3:]]
    print("one key at a time (80x24)")
    for kind in os.environ.get("WIRE_KEYS", "right pgdn hex jump").split():
        n = max(count // 5, 10) if kind == "jump" else count
        for name, command in editors:
            if kind == "hex" and name == "vbindiff":
                continue  # a viewer: typed digits change nothing
            per, median, p90 = measure(name, command.split(), path, kind, n)
            print(f"{kind:5} {name:9} {per:8.1f} bytes/key  latency {median:6.2f} ms median, {p90:6.2f} ms p90")
    print("streamed, as fast as the terminal takes them")
    for kind in ("right", "pgdn", "hex"):
        n = 2000 if kind == "hex" else 10000
        for name, command in editors:
            if kind == "hex" and name == "vbindiff":
                continue
            rate, per = view_keys.run(name, command.split(), path, kind, n)
            print(f"{kind:5} {name:9} {rate:10.0f} keys/s {per:8.1f} bytes/key")
    return 0


if __name__ == "__main__":
    sys.exit(main())
