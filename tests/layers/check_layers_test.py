#!/usr/bin/env python3
"""The layer check passes on a clean tree and names both files of a planted upward include."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def run(root):
    r = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return r.returncode, r.stdout


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        write(root, "world/map.h", '#pragma once\n#include "toolkit/pym_math.h"\n')
        write(root, "gameplay/game.cpp", '#include "world/map.h"\n#include "gameplay/game.h"\n')
        write(root, "gameplay/tests/game_tests.cpp", '#include "app/startup.h"\n')
        code, out = run(root)
        if code != 0:
            failures.append("a downward tree failed:\n" + out)

        write(root, "world/terrain.cpp", '#include <cmath>\n\n#include "gameplay/gameclass.h"\n')
        code, out = run(root)
        if code == 0:
            failures.append("a planted upward include passed:\n" + out)
        if "world/terrain.cpp:3: includes gameplay/gameclass.h" not in out:
            failures.append("the planted include was not named with both files:\n" + out)
        if "game_tests.cpp" in out:
            failures.append("a test's include was checked:\n" + out)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
