#!/usr/bin/env python3
"""Sums the parts that the frame-cost driver dumps under callgrind.

Each part is one callgrind dump named by the driver ("buildScene high", "high/overlay/faceted/busy
x10"). Prints the instructions of every part, per frame where the name carries "xN", and with
--by-object splits each part's own instructions by the object they ran in (our executable, libm,
libc, the OpenGL implementation).

    bench/callgrind_parts.py [--by-object] callgrind.out.PID.1 callgrind.out.PID.2 ...
"""
import re
import sys


def object_group(path):
    name = path.rsplit("/", 1)[-1]
    if name.startswith("vantrel_"):
        return "ours"
    if name.startswith("libm."):
        return "libm"
    if name.startswith("libc.") or name.startswith("libstdc++"):
        return "libc"
    if name.startswith("ld-linux"):
        return "loader"
    return "OpenGL"  # libOSMesa, libgallium, libglapi, LLVM and code it compiled at run time


def read_part(path, names):
    """The part's label, its total and its own instructions per object group. Callgrind names an
    object once, in the first dump that meets it, so `names` carries over from part to part."""
    label, total = path, 0
    current = "???"
    by_group = {}
    skip_next_cost = False
    with open(path, errors="replace") as f:
        for line in f:
            if line.startswith("desc: Trigger: Client Request: "):
                label = line.split(": ", 2)[2].strip().removeprefix("Client Request: ")
            elif line.startswith("totals:"):
                total = int(line.split()[1])
            elif line.startswith("ob=") or line.startswith("cob="):
                # An object is named where it first appears, as a caller's or a callee's.
                m = re.match(r"c?ob=\((\d+)\)(?: (.*))?", line.strip())
                if m and m.group(2):
                    names[m.group(1)] = m.group(2)
                if line.startswith("ob="):
                    current = names.get(m.group(1), "???") if m else line[3:].strip()
            elif line.startswith("calls="):
                skip_next_cost = True
            elif line[:1].isdigit() or line[:1] in "+-*":
                if skip_next_cost:
                    skip_next_cost = False
                    continue
                fields = line.split()
                if len(fields) >= 2:
                    group = object_group(current)
                    by_group[group] = by_group.get(group, 0) + int(fields[1])
    return label, total, by_group


def main(argv):
    by_object = "--by-object" in argv
    paths = [a for a in argv if a != "--by-object"]
    groups = ["ours", "libm", "libc", "OpenGL", "loader"]
    header = f"{'part':<40} {'instructions':>14} {'per frame':>12}"
    if by_object:
        header += "  " + " ".join(f"{g + ' /frame':>14}" for g in groups)
    print(header)
    names = {}
    for path in paths:  # in dump order
        label, total, by_group = read_part(path, names)
        if total == 0:
            continue
        m = re.search(r" x(\d+)$", label)
        frames = int(m.group(1)) if m else 1
        name = label[: m.start()] if m else label
        row = f"{name:<40} {total:>14,} {total // frames if m else '':>12}"
        if by_object:
            row += "  " + " ".join(f"{by_group.get(g, 0) // frames:>14,}" for g in groups)
        print(row)


if __name__ == "__main__":
    main(sys.argv[1:])
