# Z and X change the camera height by 12 a frame within its limits (down to
# 40, up to 1504) and C puts it back to 1000; the game keeps the height in
# its settings file, which shows where each run left it.
import re
import time

from harness import Game, check
from menu_screen import wait_for_menu


def play(keys):
    """Starts the first map, holds each key for its time, leaves the game and
    returns the camera height written at exit."""
    with Game() as g:
        g.start("-LogMessages")
        g.wait_for_window()
        wait_for_menu(g)  # keys before the menu is up are lost
        g.key("Return")
        check(g.wait_until(lambda: "First Landing" in g.log_lines(), timeout=40),
              "the first map did not start")
        time.sleep(1.0)
        for key, seconds in keys:
            g.hold(key, seconds)
            time.sleep(0.3)
        g.key("Escape")
        time.sleep(1.5)
        g.key("Escape")
        rc = g.wait_exit(30)
        check(rc == 0, "exit code %s" % rc)
        text = open(g.file("mub3d.ini")).read()
        return int(re.search(r"^CameraHeight\s*=\s*(-?\d+)", text, re.M).group(1))


# Long enough holds for 80 frames even at a slow frame rate.
low = play([("z", 8.0)])
check(low == 40, "Z stopped at %d, not 40" % low)
high = play([("x", 6.0)])
check(high == 1504, "X stopped at %d, not 1504" % high)
reset = play([("z", 0.5), ("c", 0.3)])
check(reset == 1000, "C left the height at %d, not 1000" % reset)
