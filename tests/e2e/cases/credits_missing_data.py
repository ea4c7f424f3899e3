# Without "credits.tga", or without the player's model, the credits say so
# in a message box and the menu comes back with its tune playing on, never
# interrupted.
import os
import time

from harness import Game, check
from menu_screen import is_menu, wait_for_menu

MENU_TUNE = "Playing music from base\\music\\menu.xm..."
TITLE_BLUE = (0, 0, 255)


def count(g, text):
    return sum(1 for line in g.log_lines() if line == text)


def box_shown(g):
    s = g.screenshot()
    w, h = s.width, s.height
    return s if s.count(TITLE_BLUE, (w // 4, h // 4, w * 3 // 4, h * 3 // 4), tolerance=8) > 1500 else None


def listen(g, seconds):
    return g.listen(seconds)


def try_credits(missing, shot_name):
    with Game(sound="capture") as g:
        os.remove(g.file(os.path.join("base", *missing)))
        g.start("-logmessages")
        g.wait_for_window()
        check(g.wait_until(lambda: count(g, MENU_TUNE) == 1, timeout=30), "the menu music did not start")
        wait_for_menu(g)

        g.key("Down", "Down", "Down", "Down", delay_ms=150)   # "Credits"
        time.sleep(0.3)
        g.key("Return", delay_ms=150)
        shot = g.wait_until(lambda: box_shown(g), timeout=20, step=0.3)
        check(shot is not None, "no message box without %s" % missing[-1])
        g.save_png(shot, g.file(shot_name))
        check(listen(g, 1.0) > 300, "the menu music stopped under the message box")

        g.key("Return", delay_ms=150)                         # OK
        check(g.wait_until(lambda: is_menu(g.screenshot()), timeout=20), "the menu did not come back")
        check(listen(g, 1.0) > 300, "the menu music does not play on")
        lines = g.log_lines()
        check(sum(1 for l in lines if l.startswith("Playing music from")) == 1,
              "music was started again: %s" % [l for l in lines if l.startswith("Playing music")])
        g.key("Escape", delay_ms=150)
        check(g.wait_exit(30) == 0, "the game did not exit cleanly")


try_credits(["credits.tga"], "missing_picture.png")
try_credits(["models", "objects", "player.ms3d"], "missing_model.png")
