# How long a player waits for a map: New Game on the menu, Space after a
# death, and the end of the first map, each timed from the key to the first
# frame of the map on the screen. Screenshots are taken back to back, so
# each figure is a span: the frame came after the start of the last capture
# without it and before the end of the first capture with it. The figures
# go to map_start_times.txt in the scratch folder and to the output; a wait
# a player would see as a freeze fails the case.
#   MUB_MAP_START_LIMIT=<seconds> sets that limit (default 2.0).
import os
import time

from harness import Game, check
from hud_screen import console_until
from menu_screen import is_menu, wait_for_menu

PLAYER = "SC_GetPlayerObjectId()"
LIMIT = float(os.environ.get("MUB_MAP_START_LIMIT", "2.0"))


def count(g, text):
    return sum(1 for line in g.log_lines() if line == text)


def logged(g, text, times=1, timeout=30):
    return g.wait_until(lambda: count(g, text) >= times, timeout=timeout)


def share(shot, test, box=None, step=8):
    x1, y1, x2, y2 = box or (0, 0, shot.width - 1, shot.height - 1)
    n = total = 0
    for y in range(y1, y2 + 1, step):
        for x in range(x1, x2 + 1, step):
            total += 1
            n += test(shot.pixel(x, y))
    return n / max(total, 1)


def unlike(reference):
    """A test for a screen that is another view than the reference: most of
    its pixels differ (the opening view of a map against the still view of a
    dead player's wreck under the death image)."""
    def test(shot):
        n = total = 0
        for y in range(0, shot.height, 8):
            for x in range(0, shot.width, 8):
                total += 1
                n += shot.pixel(x, y) != reference.pixel(x, y)
        return n > total * 0.6
    return test


def snow(shot):
    """The second map is snow: light grey ground, red, green and blue alike."""
    def light_grey(p):
        return all(140 <= c <= 235 for c in p) and max(p) - min(p) < 16
    return share(shot, light_grey, (0, shot.height // 3, shot.width - 1, shot.height - 1)) > 0.2


def press_and_time(g, key, shows_map, name):
    """Presses key and takes screenshots until one shows the map. The first
    frame of the map came after the start of the last capture without it and
    before the end of the first capture with it: both times from the key
    going down, in seconds."""
    g.xdo("keydown", key)
    start = time.time()
    time.sleep(0.05)
    g.xdo("keyup", key)
    shots = 0
    before = 0.0
    while time.time() - start < 30:
        taken = time.time() - start
        shot = g.screenshot("%s%02d" % (name, shots))
        done = time.time() - start
        shots += 1
        if shows_map(shot):
            return before, done
        before = taken
    raise AssertionError("%s: the map did not show within 30 s" % name)


with Game() as g:
    g.start("-logmessages")
    g.wait_for_window()
    wait_for_menu(g)
    times = {}

    times["New Game to the first map"] = press_and_time(g, "Return", lambda s: not is_menu(s),
                                                        "newgame")
    check(logged(g, "Compiled base\\maps\\level1.c"), "the first map did not start")

    # Driving off the landing pad ends the opening view; then the player dies.
    g.wait_until(lambda: False, timeout=1.0)
    g.move(g.size[0] - 5, g.size[1] - 5)
    g.hold("Down", 0.3)
    check(console_until(g, "god", "God mode on"), "the console did not take god mode")
    check(console_until(g, "SC_SetObjectHits(%s, 0);" % PLAYER, "Your vehicle is destroyed. Press Space to try again."),
          "the player's death event did not run")
    g.wait_until(lambda: False, timeout=1.5)  # the camera settles on the wreck
    dead = g.screenshot("dead")
    check(not unlike(dead)(g.screenshot("still dead")), "the dead player's view keeps changing")
    times["Space after a death to the replay"] = press_and_time(g, "space", unlike(dead), "replay")
    check(logged(g, "Compiled base\\maps\\level1.c", times=2), "Space did not replay the map")

    check(not snow(g.screenshot("first")), "the first map looks like snow")
    # The level ends on the first tick after the console closes.
    g.key("grave")
    g.wait_until(lambda: False, timeout=0.5)
    g.type("SC_EndLevel();")
    g.key("Return")
    times["End of the first map to the second"] = press_and_time(g, "Escape", snow, "next")
    check(logged(g, "Compiled base\\maps\\level2.c"), "the second map did not start")

    lines = ["%s: %.0f to %.0f ms" % (k, v[0] * 1000, v[1] * 1000) for k, v in times.items()]
    with open(g.file("map_start_times.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))
    for k, v in times.items():
        check(v[0] <= LIMIT, "%s took over %.2f s: a visible freeze" % (k, v[0]))

    g.key("Escape")
    wait_for_menu(g)
    g.key("Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
