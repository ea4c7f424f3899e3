# Run Map again and again: the editor's new map saved as runs.map, then F9
# and Esc eight times. Each test play makes the map's tile textures again;
# the game's map must let the old ones go, so the resident size after the
# eighth run stays within 20 MB of that after the second.
import time

from harness import Game, check
from menu_screen import is_menu, wait_for_menu

TITLE_BLUE = (3, 3, 255)
F = 13
RUNS = 8
ALLOWED_GROWTH_KB = 20 * 1024


def k(g, *keys):
    for key in keys:
        g.key(key, delay_ms=150)
        time.sleep(0.3)


def editor_open(s):
    return not is_menu(s) and s.count(TITLE_BLUE, (0, 0, s.width - 1, F + 2), tolerance=20) > s.width * 5


def wait_screen(g, test, what):
    s = g.wait_until(lambda: (lambda s: s if test(s) else None)(g.screenshot()), timeout=40)
    check(s is not None, what)
    return s


def count_logged(g, prefix):
    return sum(1 for l in g.log_lines() if l.startswith(prefix))


def resident_kb(g):
    with open("/proc/%d/status" % g.proc.pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS in the game's status")


with Game() as g:
    # A sanitized build holds freed memory back in a quarantine of 256 MB:
    # a small one lets resident size show what the program keeps.
    g.env["ASAN_OPTIONS"] = g.env.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=0:allocator_release_to_os_interval_ms=50"
    g.start("-logmessages")
    g.wait_for_window()
    wait_for_menu(g)
    k(g, "Down")
    time.sleep(0.7)
    k(g, "Return")
    time.sleep(1.5)
    k(g, "Return")
    wait_screen(g, editor_open, "the map editor is not on the screen")

    # Saved first, so Run Map asks nothing.
    k(g, "a")
    time.sleep(1.5)
    g.type("runs")
    k(g, "Return")
    check(g.wait_until(lambda: any(l.startswith("Map saved to ") and l.endswith("runs.map")
                                   for l in g.log_lines()), timeout=20),
          "runs.map was not saved: %s" % g.log_lines()[-5:])

    sizes = []
    for run in range(1, RUNS + 1):
        started = lambda: count_logged(g, "Setting map filename to ") >= run
        k(g, "F9")
        if not g.wait_until(started, timeout=10):
            k(g, "F9")  # a key a busy machine dropped
        check(g.wait_until(started, timeout=30), "F9 did not start run %d" % run)
        # Test play owns the screen once its first frame is drawn.
        wait_screen(g, lambda s: not editor_open(s), "run %d did not leave the editor's screen" % run)
        time.sleep(0.5)
        k(g, "Escape")
        wait_screen(g, editor_open, "run %d did not return to the editor" % run)
        time.sleep(0.5)
        sizes.append(resident_kb(g))
        print("resident after run %d: %d kB" % (run, sizes[-1]))

    growth = sizes[-1] - sizes[1]
    check(growth <= ALLOWED_GROWTH_KB,
          "resident size grew by %d kB from the second run to the eighth: %s" % (growth, sizes))

    k(g, "Escape")
    time.sleep(0.8)
    k(g, "Return")
    wait_for_menu(g)
    k(g, "Escape")
    check(g.wait_exit(30) == 0, "the game did not exit cleanly")
