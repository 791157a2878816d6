#!/usr/bin/env python3
"""Writes damaged copies of a source file, to drive the error paths.

    mutate.py SOURCE OUTDIR COUNT

Writes OUTDIR/mutant-NN.c for NN from 01 to COUNT. Each copy has one
change at a position drawn from a fixed seed: the file cut short, one byte
replaced or inserted (a byte from a set that changes the meaning: brackets,
operators, a comment or string opener, a TAB, CR, NUL, Ctrl-Z, a byte above
127, ...), or one line dropped or doubled. Most copies then end in a
diagnostic somewhere in the middle of the file, so a differential run of two
binaries over them compares messages and early stops as well as traces.
"""

import os
import random
import sys

BYTES = [b"(", b")", b"{", b"}", b";", b",", b"-", b"*", b"/", b"/*", b"\"",
         b"=", b"|", b"!", b"#", b"_", b"x", b"9", b"int ", b"else ", b"\t",
         b"\r", b"\n", b"\x00", b"\x1a", b"\x0b", b"\xc8", b"\x7f",
         b"x" * 90]


def mutate(data, rng):
    kind = rng.random()
    pos = int(rng.random() * len(data))
    if kind < 0.2:
        return data[:pos]
    if kind < 0.5:
        return data[:pos] + BYTES[int(rng.random() * len(BYTES))] + \
            data[pos + 1:]
    if kind < 0.8:
        return data[:pos] + BYTES[int(rng.random() * len(BYTES))] + data[pos:]
    start = data.rfind(b"\n", 0, pos) + 1
    end = data.find(b"\n", pos)
    end = len(data) if end < 0 else end + 1
    if kind < 0.9:
        return data[:start] + data[end:]
    return data[:end] + data[start:end] + data[end:]


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__.split("\n\n")[1] + "\n")
        return 2
    source, outdir, count = argv[0], argv[1], int(argv[2])
    with open(source, "rb") as f:
        data = f.read()
    rng = random.Random(1)
    for number in range(1, count + 1):
        path = os.path.join(outdir, "mutant-%02d.c" % number)
        with open(path, "wb") as out:
            out.write(mutate(data, rng))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
