#!/usr/bin/env python3
"""What zub writes to the terminal to open and close a menu over the data.

Starts ZUB FILE on an 80x24 pseudo-terminal (as bench/view_keys.py does),
then for each menu of the default bar opens it with its Alt key, closes it
with Escape, and repaints the whole screen with Ctrl-L, each step after the
answer to the one before. Prints the bytes of each answer and, for all the
menus, the mean bytes of an opening and of a closing against one full
repaint.

usage: menu_bytes.py ZUB FILE [ROUNDS]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import view_keys  # noqa: E402

MENUS = "femikdywt"  # File, Edit, Move, Shift, Mark, Data, Type, Window, Tools
QUIET = 0.15


def answer(master, keys):
    os.write(master, keys)
    data, _ = view_keys.drain(master, QUIET)
    return len(data)


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    zub, path = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    home = view_keys.tempfile.mkdtemp(prefix="zubmenus-")
    pid, master, slave = view_keys.spawn([zub, path], home)
    view_keys.drain(master, 1.0)
    # Away from the first page's edge, so the data under the menus is busy.
    answer(master, b"\x1b[6~")
    opens, closes, repaints = [], [], []
    for _ in range(rounds):
        for letter in MENUS:
            opened = answer(master, b"\x1b" + letter.encode())
            closed = answer(master, b"\x1b")
            repaint = answer(master, b"\x0c")
            print(f"Alt-{letter}: open {opened:6} bytes, close {closed:6} bytes, Ctrl-L {repaint:6} bytes")
            opens.append(opened)
            closes.append(closed)
            repaints.append(repaint)
    view_keys.stop(pid)
    os.close(master)
    os.close(slave)
    mean = lambda xs: sum(xs) / len(xs)  # noqa: E731
    full = mean(repaints)
    print(f"mean: open {mean(opens):.0f} bytes ({mean(opens) / full:.0%} of a full repaint), "
          f"close {mean(closes):.0f} bytes ({mean(closes) / full:.0%}), full repaint {full:.0f} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
