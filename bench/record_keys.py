#!/usr/bin/env python3
"""Keys per second and terminal bytes per key of zub with composed columns.

Two layouts on a 150x24 pseudo-terminal (TERM=xterm-256color), same file:
  plain    the start's hex and text columns;
  records  six columns: hex and text, then a 4-byte decimal, a 2-byte
           signed, a 4-byte float and a record of a 2-byte decimal and two
           characters repeated twice, read from a description file by the
           start procedure readcontain (zub -e readcontain, the file typed
           into its dialog, "s" for separate columns).
Streams: page down in both layouts; typing digits into the hex column and
into the 4-byte decimal column of the records layout (F7 makes the column
to the left active).

Each stream is written as fast as the terminal takes it, as view_keys.py
does: the time runs from the first key to the last output byte, and keys
typed ahead spare zub the redraws between them. "paced" types each key once
the answer to the one before is complete, so that every key is drawn: its
keys per second come from the time from a key to the last byte of its
answer.

usage: record_keys.py ZUB FILE [KEYS]
"""
import os
import sys
import tempfile
import time

import view_keys

view_keys.ROWS, view_keys.COLS = 24, 150

LAYOUT = ('zub-datatype:\r\n'
          '\r\nDigit(4,4,10,"",[],"",1,1);\r\n'
          '\r\nSigned(2,2,10,"",[],"",1,1);\r\n'
          '\r\nFloat(4,4,0,"",[],"",1,1);\r\n'
          '\r\nComposed(8,8,0,1,[\r\n'
          '  Repeat(8,8,0,2,[Composed(4,4,0,2,[\r\n'
          '    Digit(2,2,10,"",[],"",1,1),\r\n'
          '    Ascii(2,2,256,".",[],"",0,1)],"",[],"",1,1)],"",[],"",1,1)],"",[],"",1,1);\r\n')

PGDN = b"\x1b[6~"
F7 = b"\x1b[18~"


def home_for(layout):
    """A home directory whose configuration names a datatype directory
    holding the layout's description file."""
    home = tempfile.mkdtemp(prefix="zubbench-")
    types = os.path.join(home, "types")
    os.makedirs(types)
    with open(os.path.join(types, "layout.zubda"), "w", newline="") as f:
        f.write(LAYOUT)
    config = os.path.join(home, ".config", "zub")
    os.makedirs(config)
    with open(os.path.join(config, "zubrc"), "w") as f:
        f.write(f"datatypedir {types}\n")
    return home


def start(zub, path, layout, leftward):
    """zub on path in the layout; then F7 leftward times. Returns the
    process, the terminal's two ends and the start-up output."""
    home = home_for(layout)
    argv = [zub] + (["-e", "readcontain"] if layout == "records" else []) + [path]
    pid, master, slave = view_keys.spawn(argv, home)
    out, _ = view_keys.drain(master, 1.0)
    if layout == "records":
        os.write(master, b"layout.zubda\r")
        view_keys.drain(master, 0.3)
        os.write(master, b"\r")
        view_keys.drain(master, 0.3)
        os.write(master, b"s")
        more, _ = view_keys.drain(master, 0.5)
        out += more
        # The record's label on the message line: the six columns are there.
        if b"2*<2>Ascii 2" not in more:
            raise SystemExit("the description file was not read: " + repr(more[-200:]))
    for _ in range(leftward):
        os.write(master, F7)
        view_keys.drain(master, 0.2)
    return pid, master, slave, out


def cycle(keys, count):
    """count keys taken from keys in turn."""
    return [keys[i % len(keys)] for i in range(count)]


def measure(zub, path, layout, leftward, keys, count):
    """Keys per second and bytes per key of count keys typed at once."""
    pid, master, slave, _ = start(zub, path, layout, leftward)
    elapsed, out = view_keys.flood(master, slave, b"".join(cycle(keys, count)))
    view_keys.stop(pid)
    os.close(master)
    os.close(slave)
    return count / elapsed, out / count


def paced(zub, path, layout, leftward, keys, count):
    """Each key answered before the next is typed: bytes per key, and keys
    per second from the time each answer took (from writing the key to the
    answer's last byte), so every key costs a whole redraw."""
    pid, master, slave, _ = start(zub, path, layout, leftward)
    out = 0
    busy = 0.0
    for key in cycle(keys, count):
        written = time.monotonic()
        os.write(master, key)
        answer, last = view_keys.drain(master, 0.03)
        out += len(answer)
        if answer:
            busy += last - written
    view_keys.stop(pid)
    os.close(master)
    os.close(slave)
    return count / max(busy, 1e-6), out / count


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    zub, path = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 5000
    digits = [bytes([d]) for d in b"0123456789"]
    typing = min(count, 2000)
    runs = [
        ("pgdn", "plain", 0, [PGDN], count),
        ("pgdn", "records", 0, [PGDN], count),
        # From the record column: F7 three times to the decimal column,
        # five times to the hex column.
        ("type", "hex", 5, digits, typing),
        ("type", "decimal", 3, digits, typing),
    ]
    results = {}
    for kind, name, leftward, keys, n in runs:
        layout = "plain" if name == "plain" else "records"
        rate, per = measure(zub, path, layout, leftward, keys, n)
        prate, pper = paced(zub, path, layout, leftward, keys, 300)
        results[(kind, name)] = (rate, per, prate, pper)
        print(f"{kind:4} {name:8} at once {rate:8.0f} keys/s {per:6.1f} bytes/key; "
              f"paced {prate:6.0f} keys/s {pper:7.1f} bytes/key")
    for kind, a, b in (("pgdn", "records", "plain"), ("type", "decimal", "hex")):
        ra, rb = results[(kind, a)], results[(kind, b)]
        print(f"{kind:4} {a} / {b}: time per key {rb[0] / ra[0]:4.2f}x at once, "
              f"{rb[2] / ra[2]:4.2f}x paced; bytes per paced key {ra[3] / max(rb[3], 1e-9):4.2f}x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
