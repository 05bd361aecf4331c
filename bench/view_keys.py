#!/usr/bin/env python3
"""Keys per second and terminal bytes per key of full-screen hex editors.

Each editor runs on its own pseudo-terminal (80x24, TERM=xterm-256color) on
the same file. A key stream is written as fast as the terminal takes it while
the output is read and counted; the run ends when the editor has read every
key and its output has been quiet for a while. The time is taken from the
first key written to the last output byte.

usage: view_keys.py FILE KEYS NAME=COMMAND... (COMMAND gets FILE appended)
VIEW_KEYS chooses the streams: right, pgdn, hex (typed hex digits, at most
2,000); all three by default.
"""
import fcntl
import os
import select
import signal
import struct
import sys
import tempfile
import termios
import time

ROWS, COLS = 24, 80
QUIET = 0.5  # seconds of silence that end a run


def spawn(argv, home):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
    pid = os.fork()
    if pid == 0:
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        os.close(master)
        env = {"TERM": "xterm-256color", "HOME": home, "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
               "LANG": "C.UTF-8", "TMPDIR": home}
        os.execvpe(argv[0], argv, env)
    os.set_blocking(master, False)
    return pid, master, slave


def drain(master, quiet):
    """Reads output until it has been quiet for `quiet` seconds."""
    data = b""
    last = time.monotonic()
    while time.monotonic() - last < quiet:
        r, _, _ = select.select([master], [], [], 0.02)
        if r:
            try:
                chunk = os.read(master, 1 << 16)
            except OSError:
                break
            if chunk:
                data += chunk
                last = time.monotonic()
    return data, last


def unread_input(slave):
    buf = fcntl.ioctl(slave, termios.TIOCINQ, b"\0\0\0\0")
    return struct.unpack("i", buf)[0]


def stop(pid):
    """Ends the editor: a termination signal, then a kill after a second."""
    os.killpg(pid, signal.SIGTERM)
    for _ in range(100):
        if os.waitpid(pid, os.WNOHANG)[0]:
            return
        time.sleep(0.01)
    os.killpg(pid, signal.SIGKILL)
    os.waitpid(pid, 0)


HEX_DIGITS = b"0123456789abcdef"


def stream_of(keyname, app, count):
    """count keys of the named kind; cursor keys as the program asked for
    them: application mode (ESC O) once it sent the keypad-transmit
    sequence, else ANSI (ESC [)."""
    if keyname == "hex":
        return bytes(HEX_DIGITS[i % 16] for i in range(count))
    return {"right": b"\x1bOC" if app else b"\x1b[C", "pgdn": b"\x1b[6~"}[keyname] * count


def prepare(name, keyname, app, master):
    """Typing hex digits needs the hex column: zub (and a zub of another
    revision, named zub-...) starts in its text column, so it gets F7 (the
    column before) and Left (the item's high digit) first; the other editors
    start in their hex area."""
    if keyname != "hex" or not name.startswith("zub"):
        return
    os.write(master, b"\x1b[18~" + (b"\x1bOD" if app else b"\x1b[D"))
    drain(master, 0.5)


def flood(master, slave, stream):
    """Writes stream as fast as the terminal takes it while counting the
    output. Returns the seconds from the first key to the last output byte
    and the output's length."""
    out = 0
    sent = 0
    t0 = time.monotonic()
    last = t0
    while sent < len(stream) or unread_input(slave) > 0:
        w = [master] if sent < len(stream) else []
        r, w, _ = select.select([master], w, [], 0.05)
        if r:
            try:
                chunk = os.read(master, 1 << 16)
            except OSError:
                chunk = b""
            out += len(chunk)
            if chunk:
                last = time.monotonic()
        if w:
            try:
                sent += os.write(master, stream[sent:sent + 4096])
            except BlockingIOError:
                pass
    tail, end = drain(master, QUIET)
    if tail:
        out += len(tail)
        last = end
    return max(last - t0, 1e-6), out


def run(name, argv, path, keyname, count):
    home = tempfile.mkdtemp(prefix="zubbench-")
    pid, master, slave = spawn(argv + [path], home)
    startup, _ = drain(master, 1.0)
    app = b"\x1b[?1h" in startup
    prepare(name, keyname, app, master)
    elapsed, out = flood(master, slave, stream_of(keyname, app, count))
    stop(pid)
    os.close(master)
    os.close(slave)
    return count / elapsed, out / count


def paced(argv, path, keyname, count):
    """Terminal bytes per key when each key is answered before the next one
    is typed: what one key costs a user typing at human speed."""
    home = tempfile.mkdtemp(prefix="zubbench-")
    pid, master, slave = spawn(argv + [path], home)
    startup, _ = drain(master, 1.0)
    app = b"\x1b[?1h" in startup
    key = {"right": b"\x1bOC" if app else b"\x1b[C", "pgdn": b"\x1b[6~"}[keyname]
    out = 0
    for _ in range(count):
        os.write(master, key)
        answer, _ = drain(master, 0.03)
        out += len(answer)
    stop(pid)
    os.close(master)
    os.close(slave)
    return out / count


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    path, count = sys.argv[1], int(sys.argv[2])
    editors = [a.split("=", 1) for a in sys.argv[3:]]
    for keyname in os.environ.get("VIEW_KEYS", "right pgdn hex").split():
        # Typing runs at most 2,000 digits, as in the documented figures; moves
        # use the given count.
        n = min(count, 2000) if keyname == "hex" else count
        results = {}
        for name, command in editors:
            results[name] = run(name, command.split(), path, keyname, n)
        best = max(v[0] for n, v in results.items() if n != "zub") if len(results) > 1 else None
        for name, (rate, per) in results.items():
            ratio = f"  {rate / best:5.2f}x the fastest other" if best and name == "zub" else ""
            print(f"{keyname:5} {name:8} {rate:10.0f} keys/s {per:8.1f} bytes/key{ratio}")
    for keyname in ("right", "pgdn"):
        for name, command in editors:
            per = paced(command.split(), path, keyname, 200)
            print(f"{keyname:5} {name:8} {per:8.1f} bytes/key, one key at a time")
    return 0


if __name__ == "__main__":
    sys.exit(main())
