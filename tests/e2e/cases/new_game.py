# New Game plays the sample game's first map; Esc ends it and the main menu
# shows again; Esc there ends the program with 0, writing "mub3d.ini".
import os

from harness import Game, check
from menu_screen import boxes, check_menu, is_menu, wait_for_menu

with Game() as g:
    g.start()
    g.wait_for_window()
    wait_for_menu(g)
    g.key("Return")
    playing = g.wait_until(lambda: (lambda s: s if not is_menu(s) and not boxes(s) else None)(g.screenshot()),
                           timeout=40, step=0.5)
    check(playing is not None, "New Game did not leave the menu")
    check(g.running(), "the game ended")
    # A few seconds of play, then Esc back to the menu.
    g.wait_until(lambda: False, timeout=3)
    check(g.running(), "the game ended while playing")
    still = g.screenshot("playing")
    check(not is_menu(still) and not boxes(still), "the game went back to the menu by itself")
    g.key("Escape")
    shot = wait_for_menu(g)
    check_menu(shot, 6, "main menu after the game")
    g.key("Escape")
    rc = g.wait_exit(30)
    check(rc == 0, "exit code %s" % rc)
    check(os.path.exists(g.file("mub3d.ini")), "no mub3d.ini at exit")
