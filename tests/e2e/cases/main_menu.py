# The three menus as a new user sees them: Main with six items, Tools with
# three, Options with four, each with its icons and labels over a turning
# model; Esc leaves a sub-menu for the main menu; Options opens the options
# dialog; Exit Game ends the program with 0, writing "mub3d.ini".
import os

from harness import Game, check
from menu_screen import (boxes, centre_changes, check_menu, is_menu, keep, near,
                         wait_for_menu)


def selected_item(shot):
    found = boxes(shot)
    return [i for i, b in enumerate(found) if b[2]], len(found)


def wait_for(g, items, selected):
    """The menu with `items` items, `selected` selected."""
    def seen():
        s = g.screenshot()
        return s if is_menu(s) and selected_item(s) == ([selected], items) else None
    shot = g.wait_until(seen, timeout=20, step=0.3)
    check(shot is not None, "no menu of %d items with item %d selected" % (items, selected))
    return shot


with Game() as g:
    g.start()
    g.wait_for_window()
    wait_for_menu(g)
    shot = centre_changes(g)
    check(shot is not None, "no model turns behind the main menu")
    check_menu(shot, 6, "main menu")
    keep(g, shot, "main")

    g.key("Down")
    wait_for(g, 6, 1)
    g.key("Return")
    shot = wait_for(g, 3, 0)
    check_menu(shot, 3, "tools menu")
    keep(g, shot, "tools")
    g.key("Escape")
    wait_for(g, 6, 1)   # back in the main menu, on Tools

    g.key("Down")
    wait_for(g, 6, 2)
    g.key("Return")
    shot = wait_for(g, 4, 0)
    check_menu(shot, 4, "options menu")
    keep(g, shot, "options")

    # Options: the options dialog over an ordinary screen, Enter is its Done.
    g.key("Return")
    def dialog():
        s = g.screenshot()
        return s if not is_menu(s) and s.count((3, 3, 255), box=(0, 0, s.width - 1, 200),
                                                tolerance=30) > 200 else None
    shot = g.wait_until(dialog, timeout=20, step=0.3)
    check(shot is not None, "the options dialog did not open")
    keep(g, shot, "options_dialog")
    g.key("Return")
    wait_for(g, 6, 2)   # the main menu again, not the Options menu

    # Up wraps from the first item to Exit Game.
    g.key("Up", "Up", "Up")
    shot = wait_for(g, 6, 5)
    g.key("Return")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
    check(os.path.exists(g.file("mub3d.ini")), "no mub3d.ini at exit")
    check(g.messages() == [], "unexpected messages: %s" % g.messages())
