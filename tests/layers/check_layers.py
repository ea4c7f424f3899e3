#!/usr/bin/env python3
"""Fails when a module includes a header of a module above it.

The modules, from the bottom up; each may include its own headers and those
of the modules below it. Tests, benchmarks and fuzz entries are left out:
they may bring in higher modules to drive what they test.

usage: check_layers.py [ROOT]   (default: the source tree above this file)
"""
import os
import re
import sys

LAYERS = [
    "platform", "toolkit", "services", "audio", "model", "gamedata", "world",
    "script", "gameplay", "scriptapi", "editors", "app",
]
SKIPPED_FOLDERS = {"tests", "bench", "fuzz"}
INCLUDE = re.compile(r'\s*#\s*include\s+"([A-Za-z0-9_]+)/([^"]+)"')


def upward_includes(root):
    rank = {name: i for i, name in enumerate(LAYERS)}
    found = []
    for module in LAYERS:
        top = os.path.join(root, module)
        if not os.path.isdir(top):
            continue
        for folder, dirs, files in os.walk(top):
            dirs[:] = sorted(d for d in dirs if d not in SKIPPED_FOLDERS)
            for name in sorted(files):
                if not name.endswith((".cpp", ".h", ".c", ".hpp")):
                    continue
                path = os.path.join(folder, name)
                with open(path, errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m or m.group(1) not in rank:
                            continue
                        if rank[m.group(1)] > rank[module]:
                            found.append((os.path.relpath(path, root), number,
                                          m.group(1) + "/" + m.group(2)))
    return found


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    root = os.path.abspath(root)
    found = upward_includes(root)
    for path, number, header in found:
        print(f"{path}:{number}: includes {header}, a module above it")
    if found:
        print(f"{len(found)} upward include(s); modules from the bottom up: {' '.join(LAYERS)}")
        return 1
    print("modules include downwards only: " + " < ".join(LAYERS))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
