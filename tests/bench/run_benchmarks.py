#!/usr/bin/env python3
"""Runs every benchmark of the project from a Release build and prints each
figure beside its target (or "no target" where only the figure is asked).

    tests/bench/run_benchmarks.py BUILD_DIR [--all]

--all also runs the terrain builds of the giant maps (several GB of memory).
Benchmarks that draw run under tests/support/run-with-display.
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
DISPLAY = os.path.join(TOP, "tests", "support", "run-with-display")

# (binary below the build folder, needs a screen, extra arguments)
BENCHES = [
    ("model/model_bench", True, []),
    ("world/world_bench", True, []),
    ("world/world_terrain_bench", True, []),
    ("gameplay/gameplay_frame_bench", True, []),
    ("gameplay/gameplay_objects_bench", False, []),
    ("gameplay/gameplay_map_start_bench", True, []),
    ("scriptapi/script_bench", False, []),
    ("gamedata/gamedata_loaddata_bench", False, []),
    ("editors/mapeditor_bench", True, []),
    ("editors/tileeditor_bench", True, []),
]
GIANT = "BM_MakePolygons_Big|BM_BuildTerrain_Big|BM_BuildTerrain_Largest"

# Targets in milliseconds of real time a run, by benchmark name.
TARGETS_MS = {
    "BM_UpdateTick/1000": 2.22,
    "BM_UpdateTick/10000": 22.2,
    "NewGameToFirstFrame": 300.0,
    "ReplayToFirstFrame": 150.0,
    "NextMapToFirstFrame": 300.0,
    "TilePickerOpen": 300.0,
    "LoadManyMaps/200000": 3000.0,
}

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}


def run(build, rel, screen, extra, run_all):
    exe = os.path.join(build, rel)
    if not os.path.exists(exe):
        print(f"{rel}: not built (is libbenchmark-dev installed?)")
        return []
    args = [exe, "--benchmark_format=json"] + extra
    if rel.endswith("world_terrain_bench") and not run_all:
        args.append(f"--benchmark_filter=-({GIANT})")
    env = dict(os.environ, MUB_GAME_DIR=os.path.join(build, "game"),
               MUB_TEST_SUPPORT=os.path.join(TOP, "tests", "support"))
    if screen:
        args = [DISPLAY] + args
    cwd = os.path.join(build, "game")
    out = subprocess.run(args, env=env, cwd=cwd, stdout=subprocess.PIPE, text=True)
    try:
        return json.loads(out.stdout[out.stdout.index("{"):])["benchmarks"]
    except (ValueError, KeyError):
        print(f"{rel}: no results (exit code {out.returncode})")
        return []


def ms(b):
    return b["real_time"] * UNIT_MS[b.get("time_unit", "ns")]


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    run_all = "--all" in sys.argv[2:]
    with open("/proc/loadavg") as f:
        print("machine load:", " ".join(f.read().split()[:3]), "on", os.cpu_count(), "cores")
    met = missed = 0
    results = {}
    for rel, screen, extra in BENCHES:
        print(f"\n== {rel}")
        for b in run(build, rel, screen, extra, run_all):
            if b.get("run_type") == "aggregate":
                continue
            name = b["name"].split("/min_time")[0].replace("/real_time", "")
            results[name] = b
            extras = [f"{k} {b[k]:.4g}" for k in ("fps", "ns_per_object", "polygons", "objects")
                      if k in b]
            target = TARGETS_MS.get(name)
            if target is None:
                verdict = "no target"
            elif ms(b) <= target:
                verdict, met = f"target <= {target:g} ms: met", met + 1
            else:
                verdict, missed = f"target <= {target:g} ms: MISSED", missed + 1
            print(f"  {name:<52} {ms(b):>10.3f} ms  {verdict}  {', '.join(extras)}")

    # Figures made of two runs.
    print("\n== derived")
    t1, t10 = results.get("BM_UpdateTick/1000"), results.get("BM_UpdateTick/10000")
    if t1 and t10:
        ratio = (ms(t10) / 10000) / (ms(t1) / 1000)
        ok = ratio <= 3.0
        met, missed = met + ok, missed + (not ok)
        print(f"  cost per object, 10,000 over 1,000 objects    {ratio:>10.2f} x   "
              f"target <= 3: {'met' if ok else 'MISSED'}")
    for n in (1000, 10000):
        grid, scan = results.get(f"BM_GetObjectsInRect/{n}"), results.get(f"BM_PlainScan/{n}")
        if grid and scan:
            ok = ms(grid) < ms(scan)
            met, missed = met + ok, missed + (not ok)
            print(f"  grid query over plain scan, {n:>5} objects     {ms(grid) / ms(scan):>10.3f} x   "
                  f"target < 1: {'met' if ok else 'MISSED'}")
    print(f"\ntargets met: {met}, missed: {missed}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
