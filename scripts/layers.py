#!/usr/bin/env python3
"""Prints which source folder includes which, and every include that breaks the layers.

The layers are read from the build: each brindlemoor_layer() call in the CMake files names a
layer's folder and the layer right below it, and target_link_libraries() adds others. A folder
may include its own headers and those of every layer below it, nothing beside or above. The
compiler refuses such an include in any file a layer compiles; this also finds one in a header
that only a higher layer happens to include.

    python3 scripts/layers.py          # the graph and the breaking includes; exit 1 if any
    python3 scripts/layers.py --quiet  # only the breaking includes
"""
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
LAYER_CALL = re.compile(r"brindlemoor_layer\(\s*(\w+)([^)]*)\)")
LINK_CALL = re.compile(r"target_link_libraries\(\s*brindlemoor_(\w+)\s+PUBLIC([^)]*)\)")


def read_layers():
    """folder under src/ -> the folders of the layers right below it."""
    text = ""
    for where in ("CMakeLists.txt", "src/app/CMakeLists.txt"):
        with open(os.path.join(ROOT, where), encoding="utf-8") as f:
            text += re.sub(r"#[^\n]*", "", f.read()) + "\n"
    folder_of, lower = {}, defaultdict(list)
    for name, args in LAYER_CALL.findall(text):
        words = args.split()
        if "FOLDER" not in words:
            continue
        folder_of[name] = words[words.index("FOLDER") + 1]
        for key in ("BELOW", "INCLUDES_ONLY"):
            if key in words:
                lower[name].append(words[words.index(key) + 1])
    for name, args in LINK_CALL.findall(text):
        lower[name] += [w[len("brindlemoor_"):] for w in args.split() if w.startswith("brindlemoor_")]
    return {folder_of[n]: [folder_of[m] for m in lower[n] if m in folder_of] for n in folder_of}


LAYERS = read_layers()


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
    src = os.path.join(ROOT, "src")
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
