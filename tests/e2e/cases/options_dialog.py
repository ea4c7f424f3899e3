# The options dialog from the main menu, as a user works it: open the Game
# section, flip "Invert Mouse", give "Mouse Sensitivity" a number out of
# range (refused) and then one in range, close with Done; the new values are
# in "mub3d.ini" after exit.
import configparser
import time

from harness import Game, check
from menu_screen import is_menu, wait_for_menu

BLUE_TITLE = (3, 3, 255)


def read_ini(g):
    ini = configparser.ConfigParser(strict=False)
    ini.read_string(g.read("mub3d.ini"))
    return ini


def dialog_open(g):
    s = g.screenshot()
    return s if not is_menu(s) and s.count(BLUE_TITLE, box=(0, 120, 700, 140), tolerance=30) > 300 else None


with Game() as g:
    g.start()
    g.wait_for_window()
    wait_for_menu(g)
    g.key("Down", "Down", "Return")   # Options menu
    time.sleep(0.5)
    g.key("Return")                   # its first item: the options dialog
    check(g.wait_until(lambda: dialog_open(g), timeout=20) is not None, "the options dialog did not open")

    # Rows of the panel under the "Options" title: Game, then Video.
    g.click(100, 146)                 # open "Game"
    time.sleep(0.5)
    g.click(300, 180)                 # "Invert Mouse" flips
    time.sleep(0.5)
    g.click(300, 197)                 # "Mouse Sensitivity" asks for a number
    time.sleep(0.8)
    g.type("25")
    g.key("Return")
    refused = g.wait_until(lambda: (lambda s: s if s.count((147, 147, 147), box=(440, 350, 590, 420)) > 2000 else None)(g.screenshot()), timeout=10)
    check(refused is not None, "no 'Input out of range!' message for 25")
    g.key("Return")                   # OK on the message
    time.sleep(0.8)
    if dialog_open(g) is None:        # the number box may ask again
        g.key("Escape")
        time.sleep(0.8)
    g.click(300, 197)
    time.sleep(0.8)
    g.type("15")
    g.key("Return")
    time.sleep(0.8)
    g.click(18, 38)                   # Done
    check(g.wait_until(lambda: is_menu(g.screenshot()), timeout=20), "Done did not close the dialog")
    g.key("Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
    game = read_ini(g)["game"]
    check(game.get("InvertMouse") == "1", "InvertMouse is %r" % game.get("InvertMouse"))
    check(game.get("MouseSensitivity") == "15", "MouseSensitivity is %r" % game.get("MouseSensitivity"))
    check(g.messages() == [], "unexpected messages: %s" % g.messages())
