#!/usr/bin/env python3
"""Terminal bytes per cursor key with changed bytes on the screen.

zub runs on a pseudo-terminal (80x24, as bench/wire_keys.py starts it) on
FILE. Before the keys are counted, the first screen is changed in one of
three patterns by typing in the text column: nothing, every other byte (the
look changes between every two cells), or every byte. The cursor then goes
back to offset 0 (the position dialog) and COUNT cursor-right keys are sent
one at a time, each once the answer to the one before is complete. Printed
per pattern: bytes per key, mean and 90th percentile, and what the changes
add to a key.

usage: wire_changed.py FILE COUNT ZUB
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import view_keys  # noqa: E402
import wire_keys  # noqa: E402

SCREEN = 18 * 22  # bytes of the first screen at 80x24


def changes(pattern, app):
    """The keys that change the first screen in the pattern."""
    right = b"\x1bOC" if app else b"\x1b[C"
    if pattern == "every other byte":
        return (b"Z" + right) * (SCREEN // 2)
    if pattern == "every byte":
        return b"Z" * SCREEN
    return b""


def measure(zub, path, pattern, count):
    home = tempfile.mkdtemp(prefix="zubwire-")
    try:
        pid, master, slave = view_keys.spawn([zub, path], home)
        startup, _ = view_keys.drain(master, 1.0)
        app = b"\x1b[?1h" in startup
        typed = changes(pattern, app)
        for at in range(0, len(typed), 256):
            os.write(master, typed[at:at + 256])
            view_keys.drain(master, 0.05)
        for key in (b"\x10", b"0", b"\r"):
            wire_keys.answer(master, key)
        view_keys.drain(master, 0.3)
        right = view_keys.stream_of("right", app, 1)
        sizes = sorted(wire_keys.answer(master, right)[0] for _ in range(count))
        view_keys.stop(pid)
        os.close(master)
        os.close(slave)
    finally:
        shutil.rmtree(home, ignore_errors=True)
    return sum(sizes) / count, sizes[int(0.9 * (count - 1))]


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    path, count, zub = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    print("cursor-right, one key at a time (80x24), the first screen changed in")
    base = None
    for pattern in ("no byte", "every other byte", "every byte"):
        mean, p90 = measure(zub, path, pattern, count)
        base = mean if base is None else base
        print(f"{pattern:17} {mean:7.1f} bytes/key (p90 {p90})  {mean - base:+6.1f} on no byte")
    return 0


if __name__ == "__main__":
    sys.exit(main())
