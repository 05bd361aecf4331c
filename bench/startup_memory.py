#!/usr/bin/env python3
"""Start-up time and peak memory of terminal hex editors on files of
several sizes.

Every editor starts on its own pseudo-terminal (80x24, as
bench/view_keys.py starts them) on each file, RUNS times. The start-up time
runs from the fork to the last byte of the first screen (the output then
quiet for QUIET seconds); the memory is the peak resident set (VmHWM) once
the first screen is out; the processor time is what the editor's threads
ran up to then (/proc/PID/task/*/schedstat), which a loaded machine
disturbs far less than the start-up time. Printed: the median times and the
largest peak of the runs.

usage: startup_memory.py RUNS FILE... -- NAME=COMMAND... (COMMAND gets the
file appended)
"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import view_keys  # noqa: E402

QUIET = 0.3


def peak_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def cpu_ms(pid):
    total = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
    except OSError:
        pass
    return total / 1e6


def start_once(argv, path):
    home = view_keys.tempfile.mkdtemp(prefix="zubstart-")
    begin = time.monotonic()
    pid, master, slave = view_keys.spawn(argv + [path], home)
    data, last = view_keys.drain(master, QUIET)
    peak = peak_kib(pid)
    cpu = cpu_ms(pid)
    view_keys.stop(pid)
    os.close(master)
    os.close(slave)
    return (last - begin) * 1000 if data else float("nan"), peak, cpu


def size_name(path):
    n = os.path.getsize(path)
    for unit, size in (("TiB", 1 << 40), ("GiB", 1 << 30), ("MiB", 1 << 20)):
        if n >= size:
            return f"{n / size:g} {unit}"
    return f"{n} B"


def main():
    if "--" not in sys.argv or len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    split = sys.argv.index("--")
    runs, files = int(sys.argv[1]), sys.argv[2:split]
    editors = [a.split("=", 1) for a in sys.argv[split + 1:]]
    for path in files:
        for name, command in editors:
            results = [start_once(command.split(), path) for _ in range(runs)]
            times = [t for t, _, _ in results]
            peak = max(p for _, p, _ in results)
            cpu = statistics.median(c for _, _, c in results)
            print(f"{size_name(path):>8} {name:9} start {statistics.median(times):7.2f} ms  "
                  f"cpu {cpu:5.2f} ms  peak memory {peak / 1024:6.2f} MiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
