# Run Map again and again: the editor's new map saved as runs.map, then F9
# and Esc eight times. Each test play makes the map's tile textures again;
# the game's map must let the old ones go, so the resident size after the
# eighth run stays within 20 MB of that after the second.
import time

from harness import Game, check
from map_editor_steps import leave_editor_and_exit, open_editor, save_as, wait_editor, wait_left_editor

RUNS = 8
ALLOWED_GROWTH_KB = 20 * 1024


def k(g, *keys):
    for key in keys:
        g.key(key, delay_ms=150)
        time.sleep(0.3)


def count_logged(g, prefix):
    return sum(1 for l in g.log_lines() if l.startswith(prefix))


def resident_kb(g):
    with open("/proc/%d/status" % g.proc.pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS in the game's status")


with Game() as g:
    # A sanitized build holds freed memory back in a quarantine of 256 MB and
    # returns it to the system late: without both, resident size shows what
    # the program keeps.
    g.env["ASAN_OPTIONS"] = ":".join(o for o in (g.env.get("ASAN_OPTIONS"), "quarantine_size_mb=0",
                                                  "allocator_release_to_os_interval_ms=50") if o)
    g.start("-logmessages")
    g.wait_for_window()
    open_editor(g)
    save_as(g, "runs")  # saved first, so Run Map asks nothing

    sizes = []
    for run in range(1, RUNS + 1):
        started = lambda: count_logged(g, "Setting map filename to ") >= run
        k(g, "F9")
        if not g.wait_until(started, timeout=10):
            k(g, "F9")  # a key a busy machine dropped
        check(g.wait_until(started, timeout=30), "F9 did not start run %d" % run)
        # Test play owns the screen once its first frame is drawn.
        wait_left_editor(g, "run %d did not leave the editor's screen" % run)
        time.sleep(0.5)
        k(g, "Escape")
        wait_editor(g, "run %d did not return to the editor" % run)
        time.sleep(0.5)
        sizes.append(resident_kb(g))
        print("resident after run %d: %d kB" % (run, sizes[-1]))

    growth = sizes[-1] - sizes[1]
    check(growth <= ALLOWED_GROWTH_KB,
          "resident size grew by %d kB from the second run to the eighth: %s" % (growth, sizes))

    leave_editor_and_exit(g)
