#!/usr/bin/env python3
"""Key latency of zub with and without a hit list running in the same file.

zub runs on a pseudo-terminal (80x24) on FILE. Each sample writes one
cursor key (Down and Up in turn) and takes the time until the first byte of
the editor's answer arrives; the rest of the answer is read before the next
key. The samples are taken first with the editor idle, then while a hit list
searches FILE for PATTERN from its start (Edge file and List ticked in the
search dialog). FILE should be large enough for the list to outlast the
samples: the report says whether it was still running at their end.

usage: hit_list_keys.py ZUB FILE PATTERN [SAMPLES]
"""
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from view_keys import drain, spawn, stop  # noqa: E402


def read_until(master, text, timeout=10.0):
    """Output up to and including text; fails after timeout seconds."""
    data = b""
    end = time.monotonic() + timeout
    while text not in data:
        if time.monotonic() > end:
            raise SystemExit("no %r from zub; got %r" % (text, data[-200:]))
        chunk, _ = drain(master, 0.05)
        data += chunk
    return data


def answer_time(master):
    """Seconds until the first output byte, then the rest of the answer."""
    import select
    start = time.monotonic()
    while True:
        r, _, _ = select.select([master], [], [], 5.0)
        if r:
            first = time.monotonic()
            chunk = os.read(master, 1 << 16)
            rest, _ = drain(master, 0.005)
            return first - start, chunk + rest
        raise SystemExit("zub did not answer a key within 5 s")


def samples(master, count):
    times, seen = [], b""
    for i in range(count):
        os.write(master, b"\x1b[B" if i % 2 == 0 else b"\x1b[A")
        t, out = answer_time(master)
        times.append(t)
        seen += out
    return times, seen


def report(what, times):
    ms = sorted(t * 1000 for t in times)
    print("%-26s median %6.2f ms  p95 %6.2f ms  max %6.2f ms  (%d keys)"
          % (what, statistics.median(ms), ms[int(len(ms) * 0.95) - 1], ms[-1], len(ms)))


def main():
    zub, path, pattern = sys.argv[1], sys.argv[2], sys.argv[3].encode()
    count = int(sys.argv[4]) if len(sys.argv) > 4 else 300
    home = tempfile.mkdtemp(prefix="zublist-")
    pid, master, slave = spawn([zub, path], home)
    drain(master, 1.0)
    idle, _ = samples(master, count)
    report("idle", idle)
    os.write(master, b"\x1bs")
    drain(master, 0.5)  # the dialog (its labels come in pieces)
    os.write(master, pattern)
    drain(master, 0.1)
    os.write(master, b"\x1be")
    drain(master, 0.1)
    os.write(master, b" \x1bi")
    drain(master, 0.1)
    os.write(master, b" \r")
    read_until(master, b"Thread started")
    started = time.monotonic()
    busy, seen = samples(master, count)
    report("hit list running", busy)
    ended = b"Hit list done" in seen
    print("the list %s during the samples (%.1f s after its start)"
          % ("ended" if ended else "was still running", time.monotonic() - started))
    stop(pid)
    os.close(master)
    os.close(slave)


if __name__ == "__main__":
    main()
