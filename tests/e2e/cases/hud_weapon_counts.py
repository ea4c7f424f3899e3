# The sample game's first map: the console's first opening costs the game
# little memory, and with each weapon chosen in turn (the laser with its
# cells given) the HUD's weapon panel shows its name and what is left of its
# ammunition; a laser shot uses a cell and the count on the panel changes.
import time

from harness import Game, check
from hud_screen import console_until, keep
from menu_screen import wait_for_menu

GIVE = 'SC_GiveItem("Laser Gun", 1); SC_GiveItem("Cell", 20); SC_ConsoleMessage("given");'
LIMIT_KB = 10 * 1024  # what the first opening may add to the resident memory


def resident_kb(g):
    with open("/proc/%d/status" % g.proc.pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS for the game")


def console_shown(shot):
    """The console's title in yellow at the top left of the screen."""
    return shot.count((255, 255, 0), (0, 0, 150, 14), tolerance=60) > 15


with Game() as g:
    # Memory a sanitized build sets aside after freeing it would count as the
    # game's: it is reused at once here, as in a player's build.
    g.env["ASAN_OPTIONS"] = g.env.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=0"
    g.start("-LogMessages")
    g.wait_for_window()
    wait_for_menu(g)
    g.key("Return")
    check(g.wait_until(lambda: "Compiled base\\maps\\level1.c" in g.log_lines(), timeout=40),
          "the first map did not start")
    W, H = g.size
    time.sleep(2.0)

    # The first opening, drawn for a second: the lines logged so far fill it.
    before = resident_kb(g)
    g.key("grave")
    check(g.wait_until(lambda: console_shown(g.screenshot()), timeout=10), "the console did not open")
    time.sleep(1.0)
    opened = resident_kb(g)
    keep(g, g.screenshot(), "console_first_opening")
    print("resident memory: %d kB before the console's first opening, %d kB with it open" % (before, opened))
    check(opened - before < LIMIT_KB,
          "the console's first opening added %.1f MB (%d to %d kB)" % ((opened - before) / 1024.0, before, opened))
    g.key("Escape")
    check(g.wait_until(lambda: not console_shown(g.screenshot()), timeout=10), "the console did not close")

    check(console_until(g, GIVE, "given"), "the laser gun and its cells were not given")
    g.move(W - 5, H - 5)
    panel = (W // 2 + 20, H - 80, W // 2 + 220, H - 25)

    def panel_of(shot):
        return [shot.pixel(x, y) for y in range(panel[1], panel[3] + 1) for x in range(panel[0], panel[2] + 1)]

    # The first weapon, then each next one: a name and a count on every panel.
    g.key("1", "1")
    seen = []
    for n, name in enumerate(["machine_gun", "rocket_launcher", "laser"]):
        if n:
            g.key("2")
        time.sleep(0.5)
        shot = g.screenshot()
        keep(g, shot, "hud_" + name)
        white = shot.count((255, 255, 255), panel, tolerance=40)
        check(white > 15, "no weapon panel with the %s chosen (%d light pixels)" % (name, white))
        pixels = panel_of(shot)
        check(all(pixels != p for p in seen), "the %s's panel is the same as another weapon's" % name)
        seen.append(pixels)

    # One laser shot: one cell fewer on the panel.
    g.key("Control_L", delay_ms=30)
    check(g.wait_until(lambda: panel_of(g.screenshot()) != seen[-1], timeout=5),
          "the laser's count did not change with a shot")

    g.key("Escape")
    wait_for_menu(g)
    g.key("Escape")
    check(g.wait_exit(30) == 0, "bad exit")
