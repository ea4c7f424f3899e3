"""Steps the map editor cases share: opening the editor from the main menu
(Tools -> Map Editor), telling its screen, Save As under a name, and
leaving the editor and the game."""
import time

from harness import check
from menu_screen import is_menu, wait_for_menu
from selector_screen import wait_for_selector

TITLE_BLUE = (3, 3, 255)
F = 13  # the standard font's height


def _key(g, key):
    g.key(key, delay_ms=150)
    time.sleep(0.3)


def editor_open(shot):
    # The toolbar's blue title bar across the top, the view below it.
    return (not is_menu(shot) and shot.count(TITLE_BLUE, (0, 0, shot.width - 1, F + 2), tolerance=20)
            > shot.width * 5)


def wait_editor(g, what="the map editor is not on the screen"):
    s = g.wait_until(lambda: (lambda s: s if editor_open(s) else None)(g.screenshot()), timeout=40)
    check(s is not None, what)
    return s


def wait_left_editor(g, what):
    """Until something else (test play, a dialog's own screen) owns the screen."""
    s = g.wait_until(lambda: (lambda s: s if not editor_open(s) else None)(g.screenshot()), timeout=40)
    check(s is not None, what)
    return s


def open_editor(g):
    wait_for_menu(g)
    _key(g, "Down")
    time.sleep(0.7)
    _key(g, "Return")
    time.sleep(1.5)
    _key(g, "Return")
    return wait_editor(g)


def save_as(g, name):
    """A (Save Map As), the name typed into the file selector, Return; waits
    for the log's "Map saved to ..." of name.map."""
    _key(g, "a")
    check(wait_for_selector(g) is not None, "A did not open the file selector")
    g.type(name)
    _key(g, "Return")
    check(g.wait_until(lambda: any(l.startswith("Map saved to ") and l.endswith(name + ".map")
                                   for l in g.log_lines()), timeout=20),
          "Save As did not save %s.map: %s" % (name, g.log_lines()[-5:]))


def leave_editor_and_exit(g):
    """Esc and Yes back to the menu, Esc there; the game must end with 0."""
    _key(g, "Escape")
    time.sleep(0.8)
    _key(g, "Return")
    wait_for_menu(g)
    _key(g, "Escape")
    check(g.wait_exit(30) == 0, "the game did not exit cleanly")
