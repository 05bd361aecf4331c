#!/usr/bin/env python3
"""What an editor writes to the terminal for single keys, escape by escape.

Starts COMMAND FILE on an 80x24 pseudo-terminal as bench/view_keys.py does,
then sends KEY (right, left, down, up, pgdn, pgup) COUNT times, each after the
answer to the one before, and prints every answer's byte count and its
escape sequences one a line, to see where the bytes of a key go.

usage: key_output.py FILE KEY COUNT COMMAND...
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import view_keys  # noqa: E402

KEYS = {"right": ("C", None), "left": ("D", None), "down": ("B", None), "up": ("A", None), "pgdn": (None, b"\x1b[6~"),
        "pgup": (None, b"\x1b[5~")}
SEQUENCE = re.compile(rb"\x1b(?:\[[0-9;?]*[@-~]|[()][0-9A-Za-z]|.)|[^\x1b]+", re.S)


def main():
    if len(sys.argv) < 5 or sys.argv[2] not in KEYS:
        print(__doc__, file=sys.stderr)
        return 2
    path, keyname, count, argv = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
    home = view_keys.tempfile.mkdtemp(prefix="zubkeys-")
    pid, master, slave = view_keys.spawn(argv + [path], home)
    startup, _ = view_keys.drain(master, 1.0)
    letter, fixed = KEYS[keyname]
    key = fixed or (b"\x1bO" if b"\x1b[?1h" in startup else b"\x1b[") + letter.encode()
    for _ in range(count):
        os.write(master, key)
        answer, _ = view_keys.drain(master, 0.05)
        print(f"{len(answer)} bytes")
        for part in SEQUENCE.findall(answer):
            print(f"  {len(part):4}  {part!r}")
    view_keys.stop(pid)
    os.close(master)
    os.close(slave)
    return 0


if __name__ == "__main__":
    sys.exit(main())
