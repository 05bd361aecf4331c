#!/usr/bin/env python3
"""Writes the list of functions zub runs up to its first screen, in the
order the linker is to lay them out first (cmake/startup-order.txt).

The kernel maps a program's code in 64 KiB runs around every page it
touches, so start-up code spread over the whole program makes most of it
resident. Laid out together, the functions that start-up runs fill a few
runs only. Each BINARY starts under callgrind on a pseudo-terminal (80x24,
as bench/startup_memory.py starts it), once on a 1 MiB file and once
without a file, and every function it enters before it is stopped is
listed. Give the builds that are shipped or measured (the default preset's
RelWithDebInfo and the bench preset's Release inline differently): the
list is their union, and names a build lacks are passed over by the linker.

The C library picks its string functions by the processor's features, and
callgrind's virtual processor has fewer than the machines zub runs on: for
every such function that start-up calls, the AVX2 and AVX-512 versions of
it in the binary are listed too.

usage: startup_order.py BINARY... > cmake/startup-order.txt
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import view_keys  # noqa: E402

QUIET = 3.0  # seconds of silence after the first screen under callgrind

# A C library version chosen by processor features: the family name and the
# feature part ("__memcpy" + "_avx_unaligned_erms").
VARIANT = re.compile(r"^(__\w+?)_(sse2|sse4|ssse3|avx|evex|erms|unaligned)")


def entered_functions(binary, args, work):
    """The (mangled) names of the functions a start of BINARY enters."""
    out = os.path.join(work, "callgrind.out")
    argv = ["valgrind", "--tool=callgrind", "--demangle=no", "--dump-instr=no",
            f"--callgrind-out-file={out}", binary] + args
    pid, master, slave = view_keys.spawn(argv, work)
    view_keys.drain(master, QUIET)
    view_keys.stop(pid)
    os.close(master)
    os.close(slave)
    names, seen = {}, []
    with open(out) as f:
        for line in f:
            # A name is spelled out once, where it first appears: as the
            # function of a cost block (fn=) or as a callee (cfn=).
            m = re.match(r"^(c?fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
            if not m:
                continue
            if m.group(3):
                names[m.group(2)] = m.group(3).split("'")[0]
            if m.group(1) == "fn" and m.group(2) not in seen:
                seen.append(m.group(2))
    os.remove(out)
    # Addresses without a symbol and callgrind's own entries say nothing.
    return [names[i] for i in seen if i in names and not names[i].startswith(("0x", "("))]


def wide_variants(binary):
    """The AVX2 and AVX-512 versions of the C library's functions in BINARY."""
    listing = subprocess.run(["nm", binary], capture_output=True, text=True, check=True).stdout
    symbols = [line.split()[-1] for line in listing.splitlines() if line.split()[-1:]]
    return [s for s in symbols if s.startswith("__") and ("avx" in s or "evex" in s)]


def main():
    binaries = sys.argv[1:]
    if not binaries:
        print(__doc__, file=sys.stderr)
        return 2
    order = {}
    with tempfile.TemporaryDirectory(prefix="zuborder-") as work:
        sample = os.path.join(work, "sample")
        with open(sample, "wb") as f:
            f.truncate(1 << 20)
        for binary in binaries:
            wide = wide_variants(binary)
            for args in ([sample], []):
                for name in entered_functions(os.path.abspath(binary), args, work):
                    order[name] = None
                    m = VARIANT.match(name)
                    if m:
                        for v in wide:
                            if v.startswith(m.group(1) + "_"):
                                order[v] = None
    print("# Functions zub runs up to its first screen, laid out first by the linker")
    print("# so that start-up touches few pages. Written by bench/startup_order.py;")
    print("# a name no longer in the program is passed over.")
    for name in order:
        print(name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
