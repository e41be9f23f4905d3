#!/usr/bin/env python3
"""Prints which source folder includes which, and every include that points up the layers.

The layers, lowest first; a folder may include its own layer and those below it. The same order
is what the CMake targets link (see CMakeLists.txt), so an include listed here as upward is one
the build refuses.

    python3 scripts/layers.py          # graph and upward includes; exit 1 when there is one
    python3 scripts/layers.py --quiet  # only the upward includes
"""
import os
import re
import sys
from collections import defaultdict

# folder under src/ -> rank; equal ranks are neighbours that must not include each other.
LAYERS = {
    "platform": 0,
    "core/rules": 1,
    "framework": 2,
    "core": 3,
    "progress": 4,
    "board_view": 5,
    "ads": 5,
    "ui": 6,
    "tutorial": 7,
    "app": 8,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path):
    """The longest layer folder that holds path (a path relative to src/)."""
    best = None
    for folder in LAYERS:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def main():
    quiet = "--quiet" in sys.argv[1:]
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    src = os.path.normpath(src)
    edges = defaultdict(list)
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(root, name), src)
            here = layer_of(path)
            with open(os.path.join(src, path), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or not os.path.exists(os.path.join(src, m.group(1))):
                        continue
                    there = layer_of(m.group(1))
                    if here and there and here != there:
                        edges[(here, there)].append(f"{path}:{number} -> {m.group(1)}")

    order = sorted(LAYERS, key=lambda k: (LAYERS[k], k))
    if not quiet:
        print("folder -> folder (includes)")
        for a in order:
            for b in order:
                if (a, b) in edges:
                    mark = "" if LAYERS[b] < LAYERS[a] else "   <-- UP"
                    print(f"  {a:11} -> {b:11} {len(edges[(a, b)]):4}{mark}")
    upward = [(a, b) for (a, b) in edges if LAYERS[b] >= LAYERS[a]]
    print(f"upward includes: {sum(len(edges[e]) for e in upward)}")
    for e in sorted(upward, key=lambda e: (LAYERS[e[0]], e)):
        for line in edges[e]:
            print(f"  {line}")
    return 1 if upward else 0


if __name__ == "__main__":
    sys.exit(main())
