#!/usr/bin/env python3
"""Prints which source folder includes which, and every include that breaks the layers.

Each layer names the layers right below it, as its CMake target links them (see CMakeLists.txt);
a folder may include its own headers and those of every layer below it, nothing beside or above.
An include listed here as breaking the layers is one the build refuses.

    python3 scripts/layers.py          # the graph and the breaking includes; exit 1 if any
    python3 scripts/layers.py --quiet  # only the breaking includes
"""
import os
import re
import sys
from collections import defaultdict

# folder under src/ -> the layers right below it, lowest first. Keep in step with CMakeLists.txt.
LAYERS = {
    "platform": [],
    "core/rules": ["platform"],  # the engine's header-only value types, nothing linked
    "framework": ["core/rules", "platform"],
    "core": ["framework"],
    "progress": ["core"],
    "board_view": ["progress"],
    "ads": ["progress"],
    "ui": ["board_view", "ads"],
    "tutorial": ["ui"],
    "app": ["tutorial"],
}


def below(layer):
    """Every layer under this one."""
    seen, todo = set(), list(LAYERS[layer])
    while todo:
        lower = todo.pop()
        if lower not in seen:
            seen.add(lower)
            todo.extend(LAYERS[lower])
    return seen


def depth(layer):
    return 1 + max((depth(lower) for lower in LAYERS[layer]), default=-1)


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

    order = sorted(LAYERS, key=lambda k: (depth(k), k))
    if not quiet:
        print("folder -> folder (includes)")
        for a in order:
            for b in order:
                if (a, b) in edges:
                    mark = "" if b in below(a) else "   <-- breaks the layers"
                    print(f"  {a:11} -> {b:11} {len(edges[(a, b)]):4}{mark}")
    upward = [(a, b) for (a, b) in edges if b not in below(a)]
    print(f"includes that break the layers: {sum(len(edges[e]) for e in upward)}")
    for e in sorted(upward, key=lambda e: (depth(e[0]), e)):
        for line in edges[e]:
            print(f"  {line}")
    return 1 if upward else 0


if __name__ == "__main__":
    sys.exit(main())
