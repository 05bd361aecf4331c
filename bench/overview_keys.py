#!/usr/bin/env python3
"""Key latency of zub with the overview strip hidden and shown.

zub runs on a pseudo-terminal (80x24) on FILE. Each sample writes one cursor
key (Down and Up in turn) and takes the time until the first byte of the
editor's answer arrives; the rest of the answer is read before the next key.
The samples are taken first with the strip hidden, then from the key right
after Alt-o shows it, while its thread classifies the file.

usage: overview_keys.py ZUB FILE [SAMPLES]
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hit_list_keys import report, samples  # noqa: E402
from view_keys import drain, spawn, stop  # noqa: E402


def main():
    zub, path = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    home = tempfile.mkdtemp(prefix="zuboverview-")
    pid, master, slave = spawn([zub, path], home)
    drain(master, 1.0)
    hidden, _ = samples(master, count)
    report("strip hidden", hidden)
    os.write(master, b"\x1bo")
    shown, _ = samples(master, count)
    report("strip shown (from Alt-o)", shown)
    stop(pid)


if __name__ == "__main__":
    main()
