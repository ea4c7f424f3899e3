# The desktop's close request (SIGTERM, or the window's close button) while a
# screen with a loop of its own is open: the credits, the audio control
# panel from the menu, its Defaults question (a yes/no box), the panel by F5
# in play, the options dialog by F4 in play, the console's map file
# selector, and the map editor's quick view. Each ends as its own Cancel or
# Done does and the program takes the Exit Game way: exit code 0 within 5 s,
# mub3d.ini written with the values of the run. In the map editor the
# editor's exit question comes first. The two cases that use this run every
# screen with one kind of request each.
import time

from harness import Game, check
from menu_screen import is_menu, wait_for_menu

HAND_WRITTEN = "[audio]\nSoundVolume = 17\n[mine]\nkeep = this\n"
# What a complete mub3d.ini written over HAND_WRITTEN holds: the run's value,
# the unknown section kept, and keys of each section the program writes.
SAVED = ("SoundVolume = 17", "keep = this", "ScreenWidth = 1024", "[video]", "[other]")
TITLE_BLUE = (3, 3, 255)


def start_at_menu(g):
    """Starts the game with HAND_WRITTEN as its settings and waits for the menu."""
    with open(g.file("mub3d.ini"), "w") as f:
        f.write(HAND_WRITTEN)
    g.start("-LogMessages")
    g.wait_for_window()
    wait_for_menu(g)


def check_saved(g, name, also=()):
    ini = g.read("mub3d.ini")
    for line in SAVED + tuple(also):
        check(line in ini, "%s: %r missing from mub3d.ini:\n%s" % (name, line, ini))


def blue(shot, box):
    return shot.count(TITLE_BLUE, box, tolerance=20)


def shown(g, test, what, timeout=20):
    """Waits until a screenshot passes test; fails with what was not shown."""
    shot = g.wait_until(lambda: (lambda s: s if test(s) else None)(g.screenshot()), timeout=timeout)
    check(shot is not None, "%s was not shown" % what)
    return shot


def in_play(g):
    g.key("Return")  # New Game
    check(g.wait_until(lambda: "Compiled base\\maps\\level1.c" in g.log_lines(), timeout=40),
          "New Game did not start the first map")
    shown(g, lambda s: not is_menu(s), "play")


def panel_test(g):
    # The audio control panel's title bar, from edge to edge.
    W, H = g.size
    x1, y1 = (W - 540) // 2, (H - 350) // 2
    return lambda s: blue(s, (x1 + 2, y1 + 2, x1 + 538, y1 + 10)) > 400 * 8


def credits(g):
    g.key("Down", "Down", "Down", "Down", "Return", delay_ms=120)
    shown(g, lambda s: not is_menu(s), "the credits")


def panel_from_menu(g):
    g.key("Down", "Down", "Return", delay_ms=120)
    time.sleep(0.5)
    g.key("Down", "Down", "Return", delay_ms=120)
    shown(g, panel_test(g), "the audio control panel")


def defaults_question(g):
    panel_from_menu(g)
    W, H = g.size
    x1, y1 = (W - 540) // 2, (H - 350) // 2
    g.click(x1 + 10 + 92 + 46, y1 + 350 - 94 + 21)  # Defaults
    shown(g, lambda s: blue(s, (0, H // 2 - 60, W - 1, H // 2)) > 1000, "the Defaults question")


def panel_in_play(g):
    in_play(g)
    g.key("F5")
    shown(g, panel_test(g), "the audio control panel in play")


def options_in_play(g):
    in_play(g)
    W, H = g.size
    # The panel's title bar across the top half.
    before = blue(g.screenshot(), (0, 40, W - 1, H // 2))
    g.key("F4")
    shown(g, lambda s: blue(s, (0, 40, W - 1, H // 2)) > before + 5000, "the options dialog in play")


def map_selector(g):
    in_play(g)
    W, H = g.size
    g.key("grave")
    time.sleep(0.5)
    g.type("map")
    g.key("Return")
    fx, fy = (W - 630) // 2, (H - 470) // 2
    shown(g, lambda s: blue(s, (fx + 2, fy - 12, fx + 628, fy - 4)) > 500 * 6, "the map file selector")


def quick_view(g):
    g.key("Down", "Return", delay_ms=120)  # Tools
    time.sleep(0.5)
    g.key("Return")                        # Map Editor
    W, H = g.size
    shown(g, lambda s: not is_menu(s) and blue(s, (0, 0, W - 1, 60)) > 1000, "the map editor")
    g.key("F10")
    shown(g, lambda s: blue(s, (0, 0, W - 1, H - 1)) < 50, "the quick view")
    return True  # the editor asks its exit question


SCREENS = [
    ("the credits", credits),
    ("the audio panel from the menu", panel_from_menu),
    ("the Defaults question", defaults_question),
    ("the audio panel in play", panel_in_play),
    ("the options dialog in play", options_in_play),
    ("the map file selector", map_selector),
    ("the map editor's quick view", quick_view),
]


def close_each_screen(request_name, request):
    for name, open_screen in SCREENS:
        name = "%s with %s open" % (request_name, name)
        with Game() as g:
            start_at_menu(g)
            editor = open_screen(g)
            request(g)
            if editor:
                W, H = g.size
                shown(g, lambda s: blue(s, (0, 200, W - 1, H - 200)) > 1500,
                      "%s: the editor's exit question" % name, timeout=5)
                g.key("Return")  # Yes
            asked_at = time.time()
            try:
                rc = g.wait_exit(5)
            except AssertionError:
                raise AssertionError("%s: the game did not exit within 5 s" % name)
            print("%s: ended in %.1f s" % (name, time.time() - asked_at))
            check(rc == 0, "%s: exit code %s" % (name, rc))
            check_saved(g, name)
            check(g.messages() == [], "%s: messages %s" % (name, g.messages()))
